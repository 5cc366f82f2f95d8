#include "ui/zrClipboard.h"

std::function<std::string()> zrClipboard::Reader;
std::function<void(const std::string&)> zrClipboard::Writer;
