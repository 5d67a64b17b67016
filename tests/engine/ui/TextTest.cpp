// Texts: wrapping, truncation, best fit, formats, and glyphs actually drawn.
#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/present/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

// Each label hangs from the middle of the fixture's 400 x 800 canvas. Layout is asked for directly
// through ComputeLayout, so most cases need neither a tick nor a camera.
class TextTest : public UiFixture {
protected:
    Text* Label(const std::string& s, Vector2 size, int fontSize = 20) {
        Text* t = Element("Label", {0, 0}, size)->GetGameObject()->AddComponent<Text>();
        t->m_text = s;
        t->m_fontSize = fontSize;
        return t;
    }
};

TEST_F(TextTest, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
    Text* t = Label("the quick brown fox jumps over the lazy dog", {120, 400});
    const Text::Layout wrapped = t->ComputeLayout();
    // Stops here if the text barely wrapped, since the loop below would then prove little.
    ASSERT_GT(wrapped.lines.size(), 2u);
    std::string joined;
    for (const auto& l : wrapped.lines) {
        // Calling front() and back() is only valid because this text has no empty lines; a text
        // with a double newline would need a check first.
        EXPECT_EQ(l.front() == ' ' || l.back() == ' ', false) << "'" << l << "'";
        joined += (joined.empty() ? "" : " ") + l;
    }
    // Joining with one space per break restores the text only if each break used up exactly one
    // space.
    EXPECT_EQ(joined, t->m_text);  // nothing lost, broken only at spaces
    EXPECT_LE(wrapped.size.x, 120.0f);

    t->m_text = "Supercalifragilisticexpialidocious";
    // The explicit 100 x 400 box takes the place of the label's own 120-wide rect.
    const Text::Layout broken = t->ComputeLayout(100, 400);
    EXPECT_GT(broken.lines.size(), 1u);
    EXPECT_LE(broken.size.x, 100.0f);

    t->m_text = "one\ntwo\n\nfour";
    EXPECT_EQ(t->ComputeLayout(400, 400).lines, (std::vector<std::string>{"one", "two", "", "four"}));

    // The same words at the same width gave more than two lines above, so a single line shows that
    // the width no longer breaks them.
    t->m_horizontalOverflow = Text::HorizontalOverflow::Overflow;
    t->m_text = "the quick brown fox jumps over the lazy dog";
    EXPECT_EQ(t->ComputeLayout(120, 400).lines.size(), 1u);
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitAndBestFitPicksTheLargestSizeThatDoes) {
    Text* t = Label("one two three four five six seven eight nine ten", {100, 60});
    const Text::Layout cut = t->ComputeLayout();
    const float lineHeight = cut.lineHeight;
    // The first line takes 23 px and each further one adds lineHeight, so n lines fit while 23 +
    // (n - 1) * lineHeight <= 60. With a line height of 23, for example, int(37 / 23) + 1 = 2
    // lines.
    EXPECT_EQ(int(cut.lines.size()), int((60 - 23) / lineHeight) + 1);  // DejaVu at 20 px is 23 px high
    t->m_verticalOverflow = Text::VerticalOverflow::Overflow;
    EXPECT_GT(t->ComputeLayout().lines.size(), cut.lines.size());

    t->m_bestFit = true;
    t->m_minSize = 6;
    t->m_maxSize = 60;
    const Text::Layout fit = t->ComputeLayout();
    EXPECT_LT(fit.fontSize, 20);
    EXPECT_GE(fit.fontSize, 6);
    // The size that was found is laid out again as a fixed size. Vertical overflow is still on, so
    // no line is cut and size.y is the full height of the text.
    t->m_fontSize = fit.fontSize;
    t->m_bestFit = false;
    EXPECT_LE(t->ComputeLayout().size.y, 60.0f + fit.lineHeight);  // it fits...
    t->m_fontSize = fit.fontSize + 1;
    // Truncation has to be back on here: the proof that the text no longer fits is that words are
    // missing from the joined lines.
    t->m_verticalOverflow = Text::VerticalOverflow::Truncate;
    const Text::Layout bigger = t->ComputeLayout();
    std::string all;
    for (const auto& l : bigger.lines) all += l + " ";
    EXPECT_NE(all, t->m_text + " ");  // ...and one size up does not

    // A short word grows past m_fontSize until the box stops it.
    t->m_text = "OK";
    // The search runs between m_minSize and m_maxSize, 6 to 60, and m_fontSize does not cap it.
    t->m_bestFit = true;
    const int grown = t->ComputeLayout().fontSize;
    EXPECT_GT(grown, 40);
    t->m_bestFit = false;
    t->m_fontSize = grown + 1;
    const Text::Layout tooBig = t->ComputeLayout();
    // Either side of the box can be the limit: too tall drops the only line, too wide shows in
    // size.x.
    EXPECT_TRUE(tooBig.lines.empty() || tooBig.size.x > 100.0f);
}

TEST(TextFormatTest, CSharpStyleFormats) {
    EXPECT_EQ(FormatText("Level {0}", 3), "Level 3");
    EXPECT_EQ(FormatText("{0:D2}:{1:D2}", 5, 7), "05:07");
    EXPECT_EQ(FormatText("{1} of {0}", 10, 4), "4 of 10");
    EXPECT_EQ(FormatText("{0:F1}%", 12.345), "12.3%");
    EXPECT_EQ(FormatText("{0:F1}", 3), "3.0");       // an integer given to F, as C# allows
    EXPECT_EQ(FormatText("{0:N0} coins", 1500), "1500 coins");
    // Doubled braces stand for literal ones, so "{{", "{0}" and "}}" turn into "{", "x" and "}".
    EXPECT_EQ(FormatText("{{{0}}}", "x"), "{x}");
    EXPECT_EQ(ConvertCSharpFormat("{0:D3}"), "{0:03d}");
    // In order: an unclosed brace, a stray closing one, an index that is no number, an unknown
    // format letter, and characters left over after the width.
    for (const char* bad : {"{0", "}", "{x}", "{0:Q}", "{0:D2x}"})
        EXPECT_THROW(ConvertCSharpFormat(bad), ArgumentException) << bad;
    EXPECT_THROW(FormatText("{1}", 1), ArgumentException);  // no second argument
}

TEST_F(TextTest, GlyphsAreDrawnInTheTextColorInsideTheRect) {
    auto& presenter = world.System<Presenter>();
    // The target has the same size as the fixture's screen, so rect units can be compared with
    // pixels one to one.
    presenter.CreateOffscreen(400, 800);
    Text* t = Label("MMMM", {300, 100}, 60);
    t->m_color = Color::Red();
    t->m_alignment = Text::Alignment::MiddleCenter;
    const gfx::Texture2D shot = presenter.Capture();
    int red = 0, outside = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 400; ++x) {
            const gfx::Color32 c = shot.GetPixel32(x, y);
            if (c.r > 200 && c.g < 60) {
                ++red;
                // A 300 x 100 rect centered on 400 x 800 covers x 50 to 349 and y 350 to 449. The
                // margins above and below are equal, so the check holds whichever end row 0 is at.
                if (x < 50 || x >= 350 || y < 350 || y >= 450) ++outside;
            }
        }
    // Without a minimum of red pixels, an empty picture would pass the check for strays.
    EXPECT_GT(red, 2000);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::testing_ui
