// What the generated patch set hands the client: the equipment bundle inside
// the texture archive, unpacked where the interface load reads it, a picture
// layer for every look the worlds and tables name, and the numbered texts of
// the start road in the message tables.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CommonConst.h"
#include "core/zrFileManager.h"
#include "core/zrObjectManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiKinds.h"
#include "platform/ui/UiSprite.h"
#include "stable/zrFormCreate.h"
#include "startup/zrZipFile.h"
#include "tests/platform/io/TempDir.h"
#include "tests/support/Harness.h"
#include "tools/content/ContentGen.h"
#include "tools/server/StableWorld.h"
#include "ui/zrMessageManager.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string readText(const fs::path& p) {
    const auto b = readBytes(p);
    return std::string(b.begin(), b.end());
}

TEST(PatchSet, TextureArchiveUnpacksTheEquipmentBundleWhereTheInterfaceLoadReadsIt) {
    plat_test::TempDir dir;
    std::string err;
    ASSERT_TRUE(zrcontent::Write_Content(dir.path() / "content", plat::test::repoRoot() + "/assets/textures",
                                         {}, &err))
        << err;

    // The client's documents folder: the parent of its persistent-data folder.
    const fs::path persistent = dir.path() / "docs" / "files";
    fs::create_directories(persistent);
    const std::string docs =
        zrFileManager::Document_Folder(zrFileManager::Platform::ANDROID, persistent.string(), "");
    zrZipFile zip(docs);
    ASSERT_TRUE(zip.Extract_File((dir.path() / "content" / "patch" / "Texture.zip").string(), docs));

    Common::Set_PersistentDataPath(persistent.string());
    const std::string wanted =
        Common::Get_DocumentPath("AssetBundles/" + Common::Get_Platform() + "/equipment.tpl");
    Common::Set_PersistentDataPath("");
    EXPECT_EQ(fs::path(wanted).lexically_normal(),
              (fs::path(docs) / zrcontent::kEquipmentBundle).lexically_normal());
    ASSERT_TRUE(fs::exists(wanted)) << wanted;
    // The layer pictures the content check asks for are still there.
    EXPECT_TRUE(fs::exists(fs::path(docs) / "Texture/Horse/Hair/hair_1001.png"));

    plat::uiRegisterKinds();
    plat::test::Harness h;
    plat::AssetBundle* bundle = h.engine().resources().loadBundle(wanted);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->names(), std::vector<std::string>{"equipment"});
    plat::Node* tpl = bundle->load("equipment");
    ASSERT_NE(tpl, nullptr);
    // The atlases an interface load replaces, all but number 8, which it keeps.
    for (int n = 0; n <= 11; ++n) {
        const std::string name = "eq-" + std::to_string(n) + "000_atlas";
        plat::Node* child = tpl->findChild(name);
        EXPECT_EQ(child != nullptr, n != 8) << name;
        if (child) {
            EXPECT_NE(child->getComponent<plat::UiAtlas>(), nullptr) << name;
        }
    }
}

// The picture a horse or silks key of a record names, as the compositions read it
// ("" for a key that names none, or for 0: nothing worn).
std::string Layer_Of(const std::string& key, int64_t n) {
    auto pad = [](int64_t v, int digits) {
        std::string t = std::to_string(v);
        return std::string(t.size() < size_t(digits) ? size_t(digits) - t.size() : 0, '0') + t;
    };
    if (n <= 0) return {};
    if (key == "skin") return "Texture/Horse/Skin/skin_" + pad(n, 4) + ".png";
    if (key == "hair") return "Texture/Horse/Hair/hair_" + pad(n, 4) + ".png";
    if (key == "tail") return "Texture/Horse/Tail/tail_" + pad(n, 4) + ".png";
    if (key == "pa_cap") return "Texture/Jockey/Cap/cap_p" + pad(n, 2) + ".png";
    if (key == "pa_shirt") return "Texture/Jockey/Shirt/shirt_p" + pad(n, 2) + ".png";
    if (key == "pa_sleeve") return "Texture/Jockey/Sleeve/sleeve_p" + pad(n, 2) + ".png";
    const bool gear = key == "mask" || key == "sock" || key == "nose" || key == "hoof" || key == "seat" ||
                      key == "whip" || key == "cloth" || key == "item_no";
    if (!gear || n / 1000 < 1 || n / 1000 > 7) return {};
    if (n / 1000 == 7) return "Texture/Jockey/Shirt/shirt_" + pad(n, 4) + ".png";
    return "Texture/Item/eq_" + pad(n, 4) + ".png";
}

// The layers a record names; a horse record (a name and a coat) that the
// compositions paint names its mane and tail too, or the missing number 0.
void Collect(const plat::Json& j, std::set<std::string>& out) {
    if (j.is_array())
        for (const auto& e : j) Collect(e, out);
    if (!j.is_object()) return;
    if (j.contains("horse_name") && j.contains("skin"))
        for (const char* k : {"hair", "tail"})
            if (!j.contains(k)) out.insert(std::string(k) + " 0 of " + j["horse_name"].dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_number_integer()) {
            if (auto name = Layer_Of(it.key(), it->get<int64_t>()); !name.empty()) out.insert(name);
        } else {
            Collect(*it, out);
        }
    }
}

TEST(PatchSet, TextureArchiveHoldsEveryLayerTheWorldsAndTablesName) {
    std::vector<std::pair<std::string, zrcontent::Bytes>> entries;
    std::string err;
    ASSERT_TRUE(zrcontent::Texture_Entries(plat::test::repoRoot() + "/assets/textures", entries, &err))
        << err;
    std::set<std::string> shipped;
    for (const auto& [name, bytes] : entries) shipped.insert(name);

    auto parse = [](const std::string& text) { return plat::parseJson(text).value_or(plat::Json()); };
    auto patterns = [](const zrFormCreateSilks::Kind& k, const char* key) {
        plat::Json rows = plat::Json::array();
        for (int id = k.iPat; id <= k.iPatEnd; ++id) rows.push_back({{key, id - k.iPat}});
        return rows;
    };
    plat::Json cloths = plat::Json::array();
    for (int gate = 1; gate <= 12; ++gate) cloths.push_back({{"seat", 5980 + gate}});
    const struct {
        const char* source;
        plat::Json records;
    } cases[] = {
        {"default world", parse(zrtools::StableWorld::defaultWorld())},
        {"fresh world", parse(zrtools::StableWorld::freshWorld())},
        {"group world", parse(zrtools::StableWorld::groupWorld())},
        {"friend world", parse(zrtools::StableWorld::friendWorld())},
        {"lucky world", parse(zrtools::StableWorld::luckyWorld())},
        {"group battle world", parse(zrtools::StableWorld::groupBattleWorld())},
        {"mate world", parse(readText(plat::test::repoRoot() + "/tests/play/mate.json"))},
        {"server race file", plat::parseJson(zrcontent::Race_File(true).dump()).value_or(plat::Json())},
        {"client race file", plat::parseJson(zrcontent::Race_File(false).dump()).value_or(plat::Json())},
        {"item table", parse(zrcontent::Table_Rows()["zrItemInfo.bytes"].dump())},
        {"cap patterns", patterns(zrFormCreateSilks::CAP, "pa_cap")},
        {"shirt patterns", patterns(zrFormCreateSilks::SHIRT, "pa_shirt")},
        {"sleeve patterns", patterns(zrFormCreateSilks::SLEEVE, "pa_sleeve")},
        {"gate saddle cloths", cloths},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::set<std::string> named;
        Collect(c.records, named);
        EXPECT_FALSE(named.empty());
        for (const auto& n : named) EXPECT_TRUE(shipped.count(n)) << n;
    }
    // Every coat the interface's horse icon atlas shows has its body picture.
    const std::string scene = readText(plat::test::repoRoot() + "/assets/scenes/Interface.scene");
    const auto at = scene.find("atlas horse_icon_atlas sprites=");
    ASSERT_NE(at, std::string::npos);
    std::istringstream icons(scene.substr(at, scene.find('\n', at) - at));
    int coats = 0;
    for (std::string icon; std::getline(icons, icon, ',');)
        if (auto p = icon.rfind("icon_"); p != std::string::npos) {
            ++coats;
            EXPECT_TRUE(shipped.count(Layer_Of("skin", std::stoi(icon.substr(p + 5))))) << icon;
        }
    EXPECT_GE(coats, 5);
}

// Message numbers by where they show: before the downloaded table is loaded
// (the built-in copy answers) or after it.
struct Shown {
    int no;
    bool beforePatch;
};
constexpr Shown kRoadMessages[] = {
    // start road: update, server list, maintenance, inheritance, waits
    {6, true},
    {11, true},
    {12, true},
    {13, true},
    {16, true},
    {103, true},
    {118, true},
    // terms, memory notes, access code
    {154, true},
    {17, true},
    {18, true},
    {27, true},
    // patching and its checks
    {9, true},
    {10, true},
    {24, true},
    {91, true},
    {92, true},
    {93, true},
    {506, true},
    // login
    {111, true},
    {112, true},
    // inheritance screens
    {101, true},
    {124, true},
    {457, true},
    {458, true},
    // interface load, loading form, main screens and boxes
    {19, false},
    {15, false},
    {14, false},
    {247, false},
    {367, false},
    {368, false},
    {1001, false},
    {1007, false},
    {1014, false},
    // name checks of the creation
    {134, false},
    {135, false},
    {162, false},
    {276, false},
    {281, false},
    {333, false},
};

TEST(PatchSet, MessageTablesHoldEveryTextTheStartRoadShows) {
    std::vector<std::string> errors;
    zrObjectManager::Tap.Line = [&](const char* type, const std::string& s) {
        if (std::string(type) == "ERROR") errors.push_back(s);
    };
    struct Table {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<const char*> languages;
        bool builtIn;
    } tables[] = {
        {"generated", zrcontent::Make_Table(zrcontent::Language_Rows()), {"en", "tw"}, false},
        {"built-in", readBytes(plat::test::repoRoot() + "/assets/resources/zrLanguage.bytes"), {"en"}, true},
    };
    for (auto& t : tables) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(zrFileManager::Restore_Header(t.bytes));
        zrMessageManager m;
        ASSERT_TRUE(m.Load_Bytes(t.bytes));
        for (const char* lang : t.languages) {
            m.Set_Language(lang);
            for (const auto& s : kRoadMessages) {
                if (t.builtIn && !s.beforePatch) continue;
                EXPECT_FALSE(m.Get_Message(s.no).empty()) << lang << " " << s.no;
            }
        }
    }
    zrObjectManager::Tap = {};
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(PatchSet, PatchedMessagesKeepEveryBuiltInText) {
    // The patched table replaces the built-in one: a text missing from it is blank
    // in every later screen. Untranslated texts come in English, as built in.
    auto built = readBytes(plat::test::repoRoot() + "/assets/resources/zrLanguage.bytes");
    auto patched = zrcontent::Make_Table(zrcontent::Language_Rows());
    ASSERT_TRUE(zrFileManager::Restore_Header(built));
    ASSERT_TRUE(zrFileManager::Restore_Header(patched));
    zrMessageManager b, m;
    ASSERT_TRUE(b.Load_Bytes(built));
    ASSERT_TRUE(m.Load_Bytes(patched));
    for (int id : {5, 198, 505, 1091, 1093})  // translated, then built-in only
        EXPECT_FALSE(m.Get_Message(id).empty()) << id;
    EXPECT_EQ(m.Get_Message(505), b.Get_Message(505));
    EXPECT_EQ(m.Get_Message(1091), b.Get_Message(1091));
    m.Set_Language("tw");
    EXPECT_NE(m.Get_Message(5), b.Get_Message(5));  // the translation, not the English
    std::set<int64_t> ids;
    for (const auto& row : zrcontent::Language_Rows())
        EXPECT_TRUE(ids.insert(row["id"].get<int64_t>()).second);
}

TEST(PatchSet, NumberedPlaceholdersMatchInBothLanguages) {
    // A screen fills {0}, {1}: a translation that drops one shows the raw braces.
    for (const auto& row : zrcontent::Language_Rows()) {
        if (!row.contains("tw")) continue;
        const std::string en = row["en"], tw = row["tw"];
        for (const char* p : {"{0}", "{1}", "{2}"})
            EXPECT_EQ(en.find(p) == std::string::npos, tw.find(p) == std::string::npos)
                << row["id"] << " " << p;
    }
}

}  // namespace
