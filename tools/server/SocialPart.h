// The mail side of the local game server's world: the player's letters and gifts.
//
//   451 -> 452 {"message": letters}: types 3, 4, 6, 7, 8, 11 and 12, three unread ("enable" 1).
//   453 (sort index in da1) -> 454 {"message": gifts}: index 0 newest first, 1 oldest first,
//          2 by item number, any other index as 0; the index is recorded.
//          Gifts: 500,000 cash (103), 20 points (101), 50 of item kOwnedItem (the inventory holds
//          150), a horse (p1 1, icon 3), the tutorial item 1003, and the result mails
//          "Race:1000", "CRace:" kMailedChallenge and "Bet:2000".
//   460 (gift id) -> 461(0) with the new totals, the gift gone (currencies credited, an item
//          added to the inventory); 461(kNoGift) for a gift not held or a horse.
//   462 -> 463(0) with the totals, every gift but a horse claimed; 463(kNoGift) with none.
//   464 (gift id, the name as text) -> 465(0), the gift gone, then 553 with the new horse;
//          465(kNameTaken) for an empty name or kTakenName, 465(kNoGift) for no horse gift.
//   526 / 662 / 888 (race or bet number) -> 527 / 663 / 889 with the race record (kind 0, 0 and
//          1) from the part that holds the race (core_.result: a race not finished or unknown is
//          refused there).
//   457 (read), 458 (deleted) and 459 (all deleted) change the letters and are recorded
//          (letterLog(), "type/id"); not answered.
//   323 (applicant) -> 324(0) for kApplicant, recorded; 324(kNoApplicant) for anyone else.
//   The group invitation letter names group 202 of the group side, the team invitation
//   team 88 of the team side.
//   8005 of the main map -> 59 (da1 the "ads_offer" setting, data 1 cash for "ads_kind" 1 or
//          none, else 2 points) when the setting is above 0.
//   60 is recorded (adsClaims()); with "ads_offer" it pays that amount in -> 16 the totals.
//   mail() (WorldCore::mail) adds an item gift, newest, with the next free id.
// Stamps ("created_at") are relative to the world's clock and made absolute when sent.
//
// Thread-safe: handlers run on the server's reader threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "tools/server/WorldCore.h"

namespace zrtools {

class SocialPart : public WorldPart {
public:
    static constexpr int32_t kNoGift = 5;
    static constexpr int32_t kNameTaken = 280;
    static constexpr int32_t kOwnedItem = 9002;  // the item gift's number; 150 held
    static constexpr int32_t kCashGift = 1;      // 500,000 cash
    static constexpr int32_t kItemGift = 3;
    static constexpr int32_t kHorseGift = 4;
    static constexpr int32_t kRaceGift = 6;
    static inline const char* kTakenName = "Blue Wind";
    static constexpr int32_t kApplicant = 601;
    static constexpr int32_t kNoApplicant = 269;

    explicit SocialPart(WorldCore& core);
    static plat::Json defaultLetters();
    static plat::Json defaultGifts();
    void attach(GameServer& srv) override;
    bool mail(const std::string& title, const std::string& text, int32_t item, int32_t count) override;
    // With "ads_offer" (an amount) in the settings, the main map's report brings a rewarded
    // video's offer (59; "ads_kind" 1 cash, else points), which a claim (60) pays in.
    void screen(uint16_t form, int32_t race, std::vector<Message>& out) override;

    // The gift sort index of the last 453; -1 before any.
    int32_t lastGiftSort() const;
    int giftLists() const;
    int adsClaims() const;
    // 457, 458, 459 and accepted 323 as "type/id", in order.
    std::vector<std::string> letterLog() const;
    // The names of the accepted horse claims (464), in order.
    std::vector<std::string> horseNames() const;
    // The gifts held now, in the world's order.
    plat::Json gifts() const;
    // Replaces the letters and gifts held (stamps relative to the clock, as the defaults').
    void setLists(plat::Json letters, plat::Json gifts);
    // The 454 reply for a sort index at second t.
    std::string giftText(int32_t sort, int64_t t) const;

private:
    void attachLetters(GameServer& srv);
    Message claim(int32_t id);
    Message claimAll();
    std::vector<Message> claimHorse(int32_t id, const std::string& name);
    static plat::Json stamped(plat::Json list, int64_t t);
    // Adds a claimed item to the inventory.
    void addItem(int32_t no, int32_t cnt);
    // Makes a race horse of that name and icon; the 553 that announces it.
    Message addHorse(const std::string& name, int32_t skin);

    mutable std::mutex mu_;
    plat::Json letters_;
    plat::Json gifts_;
    int32_t giftSort_ = -1;
    int giftLists_ = 0;
    int adsClaims_ = 0;
    std::vector<std::string> horseNames_;
    std::vector<std::string> letterLog_;
};

}  // namespace zrtools
