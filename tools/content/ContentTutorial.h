// The tutorial script: one row per step ("state" = step + 1), with its
// background form, message and panel widgets, action, text label and "en"
// text; rows marked "s" report reaching them to the server.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zrcontent {

// Builds the tutorial as a JSON array by walking a constant table of steps from top to bottom.
// Each state is the row's position counted from 1, so the 34 rows give states 1 to 34, and
// inserting or moving a row renumbers those after it. The s mark and the label are left out when
// they are zero, while a, bg, tu and panel are written even as 0. The table is built once, and
// each call returns a fresh array.
inline nlohmann::json Tutorial_Rows() {
    struct Row {
        // The table fills these by position, and all six are int, so reordering the fields would
        // silently shift the values of every row.
        int s, a, bg, tu, panel, label;
        // Points at string literals, which last for the whole run. The doubled backslash in the
        // table puts a real backslash and the letter n in the text, not a line break.
        const char* en;
    };
    // Interface steps use the overlay's widgets 21001..21029 (each holds its
    // tap button); race steps use the race overlay's 30901..30912.
    static const Row rows[] = {
        {0, 0, 0, 21001, 0, 0, "Welcome, %name!\\nLet me show you around your stable."},
        {0, 1, 1600, 21002, 0, 0, "This is the main map. Your horses live in the stable."},
        {0, 0, 1600, 21005, 0, 0, "Tap the stable."},
        {1, 0, 8000, 21012, 0, 0, "Here are your horses. Choose your race horse."},
        {0, 0, 8000, 21006, 0, 0, "This is your horse's page:\\\\nits abilities and condition."},
        {0, 12, 8000, 21008, 0, 0, "Training makes a horse stronger. Let's train."},
        {0, 0, 1600, 21026, 0, 0, "Tap the training yard."},
        {1, 0, 9100, 21013, 0, 0, "Choose an exercise."},
        {0, 0, 9100, 21016, 0, 0, "Start the training."},
        {0, 0, 9100, 0, 0, 0, "Your horse is training..."},
        {1, 0, 9100, 21029, 0, 0, "Training done! Close the result."},
        {0, 13, 1600, 21009, 0, 0, "Items help in races. Let's equip one."},
        {0, 0, 1600, 21027, 0, 0, "Tap the item shop."},
        {0, 0, 8900, 21022, 0, 0, "Choose an item."},
        {1, 0, 8900, 21023, 0, 0, "Equip it on your horse."},
        {0, 0, 3600, 21024, 0, 0, "Try a lucky draw: your first horse draw."},
        {0, 0, 3600, 0, 0, 0, "Open the box and see your prize."},
        {1, 0, 1600, 21017, 0, 0, "A new horse! Now check your mail."},
        {0, 0, 1600, 21018, 0, 0, "Tap the mail."},
        {0, 0, 1600, 21020, 0, 0, "A gift for you: claim it."},
        {1, 10, 1600, 21021, 0, 0, "And some points to start with!"},
        {0, 2, 1600, 21004, 0, 0, "Time for your first race!"},
        {0, 3, 0, 30901, 0, 0, "Tap to line up at the gate."},
        {0, 4, 0, 30902, 0, 30902, "Tap to stop the dial: that sets your start power."},
        {0, 5, 0, 30908, 0, 0, "This is the race bar. Tap to see the gauges."},
        {0, 6, 0, 30909, 0, 0, "These gauges show speed and stamina. Tap for the buttons."},
        {0, 7, 0, 30910, 0, 0, "Ride with the buttons. Tap to start!"},
        {0, 16, 0, 30911, 0, 0, "Tilt the device to ride. Tap when ready."},
        {0, 15, 0, 30912, 0, 30903, "Tilt forward to speed up."},
        {0, 17, 0, 0, 0, 30903, "Tilt back to hold your horse."},
        {0, 0, 0, 0, 0, 30903, "Tilt left and right to steer."},
        {0, 0, 0, 0, 0, 30903, "Well done! Ride to the finish."},
        {1, 0, 1600, 21001, 0, 0, "Great race, %name!"},
        {0, 99, 1600, 21002, 0, 0, "That's the tour. Enjoy the game!"},
    };
    nlohmann::json a = nlohmann::json::array();
    int state = 1;
    for (const Row& r : rows) {
        nlohmann::json j = {{"state", state++}, {"a", r.a},         {"bg", r.bg},
                            {"tu", r.tu},       {"panel", r.panel}, {"en", r.en}};
        // An absent s stands for 0: among the first four rows, just the one with state 4 gets the
        // key.
        if (r.s) j["s"] = 1;
        if (r.label) j["label"] = r.label;
        a.push_back(std::move(j));
    }
    return a;
}

}  // namespace zrcontent
