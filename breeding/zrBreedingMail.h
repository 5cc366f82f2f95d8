// What the breeding pages need of the mail manager: the gift list asked again
// after a birth brought a gift.
#pragma once

class zrBreedingMail {
public:
    virtual ~zrBreedingMail() = default;
    // Asks for the gift list (453) in the profile's gift sort order.
    virtual void Check_Gift() = 0;
};
