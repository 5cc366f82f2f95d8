// The full lists a coverage report measures the play scenarios against, each
// line as the transcript names the item: "1600 zrFormMainMap" for every form
// of the catalogue (ui/zrFormCatalogue.h), "2 ZRS_CHAR_LOGIN" for every
// server-to-client message of the message table (core/CommonMessages.h).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> zrClient_Catalogue_Forms();
std::vector<std::string> zrClient_Server_Messages();
