// The full lists a coverage report measures the scenarios against: every
// catalogue form once, named as the transcript names it, and only messages the
// server sends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/zrClientLists.h"
#include "core/CommonForms.h"
#include "core/CommonMessages.h"
#include "ui/zrFormCatalogue.h"

namespace {

TEST(ClientLists, EveryCatalogueFormOnceInItsOrderByNumberAndClass) {
#define ZR_NAME_FORM(n) "zr" #n,
    const std::vector<std::string> names = {ZR_FORM_CATALOGUE(ZR_NAME_FORM)};
#undef ZR_NAME_FORM
    const auto lines = zrClient_Catalogue_Forms();
    ASSERT_EQ(lines.size(), names.size());
    std::set<int> ids;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto space = lines[i].find(' ');
        ASSERT_NE(space, std::string::npos) << lines[i];
        const int id = std::stoi(lines[i].substr(0, space));
        EXPECT_EQ(lines[i].substr(space + 1), names[i]) << lines[i];
        EXPECT_TRUE(ids.insert(id).second) << lines[i] << " twice";
        EXPECT_NE(Common::Get_FormName(id), nullptr) << lines[i];
    }
    EXPECT_EQ(lines.front(), std::to_string(Common::ZR_FORM_WAIT) + " zrFormWait");
}

TEST(ClientLists, ServerMessagesByNumberAndName) {
    const auto lines = zrClient_Server_Messages();
    std::set<std::string> all(lines.begin(), lines.end());
    for (const auto& l : lines) {
        const auto space = l.find(' ');
        ASSERT_NE(space, std::string::npos) << l;
        const std::string name = l.substr(space + 1);
        EXPECT_EQ(name.rfind("ZRS_", 0), 0u) << l;
        EXPECT_EQ(Common::Get_MsgName(std::stoi(l.substr(0, space))), name) << l;
    }
    // A reply, a push and a race message.
    for (const char* want : {"2 ZRS_CHAR_LOGIN", "802 ZRS_EVENT_LIST", "904 ZRS_RACE_RESULT"})
        EXPECT_EQ(all.count(want), 1u) << want;
    EXPECT_EQ(lines.size(), all.size());
}

}  // namespace
