// The ranking pages: leader boards of at most 100 entries that the server
// keeps, one list per pair of tab and mode. One machinery serves all six
// pages; each page is a descriptor (ids, tabs, modes with their buttons,
// reply keys, slots and titles, and how its rows read an entry). A page asks
// for a list the first time a draw the player caused finds it missing and
// keeps every list it receives for the whole run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/io/Json.h"
#include "ui/zrIFormBase.h"

namespace plat {
class UiLabel;
class UiSprite;
}  // namespace plat

// One list of a kind of page: its tab and mode, its mode button (offset from
// the form id), its slot name, and the title and reply key on each of the
// kind's three pages.
struct zrRankMode {
    int32_t iTab;
    int32_t iMode;
    int32_t iButton;
    const char* stSlot;
    int32_t Title[3];
    const char* Key[3];
};

// What horse pages and owner pages have in common.
struct zrRankKind {
    std::vector<const char*> Tabs;   // tab names in the log lines, tab 1 first
    std::vector<uint16_t> Defaults;  // the mode each tab starts in
    std::vector<zrRankMode> Modes;
    // Row labels (offsets from the form id): place, "n", "h" (0: none), level (0: none),
    // value, and the sprite that marks the player's own entry.
    struct Columns {
        int32_t iPlace, iName, iHorse, iLevel, iValue, iMark;
    } Col;
    // Caption label (0: none): message iTextLast on the last tab, else iText.
    struct Caption {
        int32_t iLabel, iText, iTextLast;
    } Cap;
    int32_t iUnmarkedTab;  // a tab whose rows are never marked (0: none)

    static const zrRankKind& Horse();
    static const zrRankKind& Owner();
};

struct zrRankPageDesc {
    enum class Place { ORDINAL, GIVEN };  // the place rule, or the entry's "o"
    enum class Value { INT32, TEXT64 };   // "r" as a JSON integer, or decimal text of 64 bits
    int32_t iPage;                        // 1..6, in slot names and log lines
    int32_t iFormID;
    int32_t iMenu;  // the ranking menu back and Escape return to
    uint16_t usRequest, usReply;
    const zrRankKind* Kind;
    int32_t iColumn;  // this page's column of the kind's titles and keys
    Place ePlace;
    Value eValue;
    const char* stLevel;  // level member ("lv", "v"), empty on horse pages

    static const zrRankPageDesc& Page(int32_t iPage);  // 1..6
    // The mode entry of a tab and mode; null outside the table.
    const zrRankMode* Find(int32_t iTab, int32_t iMode) const;
    // The slot name of a mode entry ("_P1Type1").
    std::string Slot(const zrRankMode& m) const;
};

class zrFormRankPage : public zrIFormBase {
public:
    static constexpr int32_t ROWS = 100;
    static constexpr float ROW_X = -171;
    static constexpr float ROW_STEP = 40;
    static constexpr int32_t CENTER_DEPTH = 100;

    explicit zrFormRankPage(const zrRankPageDesc& d);

    bool On_Escape() override;
    bool On_ButtonClick(plat::UiButton* Button, int32_t iFID, bool& bSound) override;
    bool On_RecvMsg(uint16_t usType, int32_t dwDa1, uint16_t usData, const std::string* StrJson) override;
    void ReLoad() override;

    const zrRankPageDesc& Get_Desc() const { return _Desc; }
    int32_t Get_Depth() const { return _iDepth; }
    // The mode of a tab, 0 for a tab outside the page.
    uint16_t Get_Mode(int32_t iTab) const;
    // One entry of a stored list as its row shows it, made when the reply is stored.
    struct Entry {
        std::string stPlace;  // the entry's "o" on pages that show it, else empty
        int32_t iPlace = 0;
        std::string stName, stHorse, stLevel, stValue;
    };
    using List = std::vector<Entry>;
    // The stored list of a tab and mode (at most 100 entries), or null.
    const List* Get_List(int32_t iTab, int32_t iMode) const;
    plat::Node* Get_Center() const { return _Center.get(); }
    size_t Get_RowCount() const { return _Rows.size(); }
    plat::Node* Get_Row(size_t i) const { return i < _Rows.size() ? _Rows[i].Obj.get() : nullptr; }
    // The place text of row i (from 0) under the ordinal rule.
    static std::string Place_Text(int32_t iRow);

private:
    struct Row {
        plat::Handle<plat::Node> Obj;
        plat::Handle<plat::UiLabel> Place, Name, Horse, Level, Value;
        plat::Handle<plat::UiSprite> Mark;
        // What the place label and the mark show now (-1: not known yet), so that
        // a draw leaves alone what already shows.
        int32_t iPlaceShown = -1;  // the ordinal row text shown, -2 when blank
        int32_t iMarkShown = -1;
    };

    void _Duplicate();
    void _CB_Center(plat::Node* obj);
    void _Set_TopButton(bool bAsk);
    // Draws tab iType in mode iMode when they are shown; a missing list is asked
    // for only when bAsk (a draw the player caused, not the one after a reply).
    void _Refresh(int32_t iType, int32_t iMode, bool bAsk);
    void _Clear();
    void _Blank(Row& r);
    static void _Mark(Row& r, bool bOn);
    void _Recv_Page(int32_t iType, int32_t iMode, const std::string* StrJson);
    const List* _Get_JsonAry();
    List _Make_List(const plat::Json& Ar) const;
    void _Set_Title(int32_t iType, int32_t iMode);
    void _Back();
    int32_t _Slot_Index(int32_t iTab, int32_t iMode) const;
    static int32_t _Get_Depth(plat::Node* c);
    static void _Set_Depth(plat::Node* c, int32_t iDepth);
    static void _Set_Sprite(plat::Node* c, bool bEnable);

    const zrRankPageDesc& _Desc;
    int32_t _iDepth = 0;
    std::vector<uint16_t> _Modes;
    plat::Handle<plat::Node> _Center;
    plat::Handle<plat::Node> _Template;
    std::vector<Row> _Rows;
    plat::Handle<plat::UiLabel> _Title, _Caption;
    std::vector<std::optional<List>> _Slots;  // by the kind's mode entries
};
