#ifndef CALENDO_TGM_H
#define CALENDO_TGM_H

#include "calendo/steps.h"

#include <ctime>
#include <string>
#include <string_view>

namespace calendo {

// Expands every '@' conversion of s: '@', up to four modifiers (a dozenal width,
// a pad character, '[' for a blank) and one of the letters C H T Y c k m s t y.
// The walk goes on into each expansion, so the "@t" that T yields is expanded
// in turn.  An unknown conversion throws (status 4).
int tgmify(std::string &s, std::tm &thetime);
// The same; keep gets the stretches of the result that are output already
// (the zone name of "@c"), which the '%' expansion must copy as they stand.
int tgmify(std::string &s, std::tm &thetime, literals &keep);

// The dozenal count of the Tims (1/20736 hour) since the top of the hour.
int sectotim(std::string &s, const std::tm &thetime);

// Fills s on the left with charpad ('[' for a blank) up to numpad characters.
int padding(std::string &s, int numpad, char charpad);

// Puts insert in the place of the conversion at full[at]: its '@' and the
// inspoint characters after it.
int tgminsert(std::string &full, std::string_view insert, std::size_t at, std::size_t inspoint);

} // namespace calendo

#endif
