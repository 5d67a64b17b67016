#pragma once
// A shipped page at any size for the coloring benchmarks, made once per size.
#include <map>
#include <memory>

#include "engine/core/Content.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Texture2D.h"
#include "game/coloring/engine/PageData.h"

namespace bench {

// The mandala page scaled to `size` (the mask by nearest pixel, so its colors stay exact).
inline std::shared_ptr<const game::coloring::PageData> ShippedPageOfSize(int size) {
    using engine::gfx::Texture2D;
    static std::map<int, std::shared_ptr<const game::coloring::PageData>> pages;
    if (auto it = pages.find(size); it != pages.end()) return it->second;
    auto shipped = game::coloring::PageData::Load(engine::Content::Root() / "pages" / "mandala-bloom" / "page.json");
    auto page = std::make_shared<game::coloring::PageData>(*shipped);
    if (shipped->MainTexture()->Width() != size) {
        auto scaled = [size](const std::shared_ptr<Texture2D>& t) {
            auto out = std::make_shared<Texture2D>(size, size);
            engine::gfx::Graphics::ConvertTexture(*t, *out);
            out->SetFilterMode(t->GetFilterMode());
            return out;
        };
        page->m_mainTexture = scaled(shipped->MainTexture());
        page->m_maskTexture = scaled(shipped->MaskTexture());
        page->m_lineTexture = scaled(shipped->LineTexture());
    }
    return pages[size] = page;
}

}  // namespace bench
