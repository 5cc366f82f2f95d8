/*
 * Applies the region's language to the widgets on a component's own node. Text goes to a label or,
 * failing that, to a popup list, while a sprite gets the atlas name rebuilt with the region's
 * suffix.
 */
#include "ui/zrLocalize.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPopupList.h"
#include "platform/ui/UiSprite.h"

void zrLocalize::OnLocalize(int iRegion) {
    const std::string text = _Get_String(iRegion);
    if (!node()) return;
    if (auto* label = node()->getComponent<plat::UiLabel>()) {
        label->setText(text);
        return;
    }
    auto* popup = node()->getComponent<plat::UiPopupList>();
    if (!popup) return;
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
            // Takes "\r\n" as one break, so "A\r\nB" gives two options with no blank between them.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += text[i];
        }
    }
    // Text after the last break is pushed even when empty, so the list has at least one option.
    lines.push_back(cur);
    popup->Items = lines;
    if (!lines.empty()) popup->Select(0);
}

plat::UiAtlas* zrAtlasLocalize::_Find(const std::string& name, const std::vector<plat::UiAtlas*>* AList) {
    if (!AList) return nullptr;
    for (auto* a : *AList)
        if (a && a->name() == name) return a;
    return nullptr;
}

void zrAtlasLocalize::OnLocalize(int iRegion, const std::vector<plat::UiAtlas*>* AList) {
    auto* sprite = node() ? node()->getComponent<plat::UiSprite>() : nullptr;
    if (!sprite || sprite->atlas.empty()) return;
    _Change_Atlas(sprite->atlas, iRegion, AList);
}

void zrAtlasLocalize::_Change_Atlas(const std::string& s, int iRegion,
                                    const std::vector<plat::UiAtlas*>* AList) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = s.find('_', start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Needs two name parts plus a suffix: "ui_main_chi" in region 1 becomes "ui_main_eng", while
    // "ui_main" is left alone.
    if (parts.size() < 3) return;
    const std::string want = parts[0] + "_" + parts[1] + (iRegion != 0 ? "_eng" : "_chi");
    auto* atlas = _Find(want, AList);
    // With no such atlas, or a null AList, the sprite keeps its current one.
    if (!atlas) {
        plat::logWarning("Find " + want + " error");
        return;
    }
    // Here s refers to this same atlas string, so it must not be read as the old name after this
    // assignment.
    node()->getComponent<plat::UiSprite>()->atlas = want;
}
