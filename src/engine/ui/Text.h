#pragma once
// Text drawn through SDL2_ttf (DejaVu fonts by default) inside its rect.
//
// m_fontSize is in canvas units; glyphs are rasterised at the canvas's pixel
// scale so that text stays sharp at any screen size. Wrapping breaks lines at
// spaces (a word longer than the width breaks where it must) when
// m_horizontalOverflow is Wrap; vertical Truncate drops the lines that do not
// fit. m_bestFit picks the largest size in [m_minSize, m_maxSize] whose
// wrapped text fits the rect. "\n" starts a new line.
//
// Formats: SetFormat("Level {0}", 3) and "{0:D2}"-style specs through
// engine::FormatText (see TextFormat.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextFormat.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    // --- scene fields ---------------------------------------------------------
    std::string m_text;
    std::string m_font = "DejaVuSans";  // a font file name without .ttf
    FontStyle m_fontStyle = FontStyle::Normal;
    int m_fontSize = 32;
    float m_lineSpacing = 1.0f;
    Alignment m_alignment = Alignment::UpperLeft;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Truncate;
    bool m_bestFit = false;
    int m_minSize = 10;
    int m_maxSize = 40;
    // ----------------------------------------------------------------------------

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // m_text = the C#-style format filled with the arguments ("{0}", "{1:D2}"...).
    template <typename... Args>
    void SetFormat(std::string_view format, const Args&... args) {
        m_text = FormatText(format, args...);
    }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

    // The result of laying the text out in a box, in canvas units.
    struct Layout {
        int fontSize = 0;               // the size used (best fit's pick)
        std::vector<std::string> lines; // after wrapping and truncation
        float lineHeight = 0;
        Vector2 size;                   // the text's extent
    };
    // Lays m_text out in `width` x `height` canvas units.
    Layout ComputeLayout(float width, float height) const;
    // In the current rect.
    Layout ComputeLayout();
    // The width and height the text wants without wrapping.
    Vector2 PreferredSize() const;

    void Populate(const UIMeshContext& context, DrawList& list) override;

    static void Reflect(TypeBuilder<Text>& t);

private:
    struct Cache;
    std::shared_ptr<Cache> cache_;
    // The last layout and what it was made from: best fit measures many sizes,
    // so an unchanged text in an unchanged box is not laid out again.
    mutable std::string layoutKey_;
    mutable Layout layout_;
};

}  // namespace engine
