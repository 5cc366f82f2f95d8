// One jockey of a race slot. The race record keeps one per runner; the jockey
// table grows this record.
#pragma once

class zrJockeyData {};
