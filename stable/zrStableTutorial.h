// What the stable needs of the tutorial manager: its data table.
#pragma once

class zrStableTutorial {
public:
    virtual ~zrStableTutorial() = default;
    virtual void Load_Tutorial() = 0;
};
