#include "app/zrClientLists.h"

#include <string_view>

#include "app/zrTranscript.h"
#include "core/CommonMessages.h"
#include "ui/zrGUIManager.h"
#include "ui/zrIFormBase.h"

std::vector<std::string> zrClient_Catalogue_Forms() {
    // The forms are made as the interface makes them; without an engine they bind no panel.
    zrGUIManager gui;
    gui.Create();
    std::vector<std::string> out;
    for (const zrIFormBase* f : gui.Get_FormList()) out.push_back(zrTranscript::Form_Name(*f));
    return out;
}

std::vector<std::string> zrClient_Server_Messages() {
    std::vector<std::string> out;
    for (const zrConstEntry& e : Common::Messages())
        if (std::string_view(e.stName).starts_with("ZRS_"))
            out.push_back(zrTranscript::Message_Line(false, uint16_t(e.iValue)).substr(3));
    return out;
}
