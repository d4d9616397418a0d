#include "measura/tables.h"

namespace measura {

namespace {

// clang-format off
constexpr row::units fundunitrows[] = {
//   sys       unit        factor                    // #  what it is
    {"metric", "s",        0.1736111111111111},      //   1  second (time)
    {"metric", "Bq",       5.76},                    //   2  becquerel (activity)
    {"metric", "Ci",       1.5567567567567568e-10},  //   3  curie (activity)
    {"metric", "m",        0.29568291258759627},     //   4  metre (length)
    {"metric", "ang",      2956829125.8759627},      //   5  angstrom (length)
    {"metric", "au",       1.9765181897578726e-12},  //   6  astronomical unit (length)
    {"metric", "Au",       1.9765181897578726e-12},  //   7  astronomical unit (length)
    {"metric", "pc",       9.582430593564706e-18},   //   8  parsec (length)
    {"tgm",    "Tm",       1},                       //   9  TGM time unit (hr, day, wk, yr, yrlp)
    {"tgm",    "Gf",       1},                       //  10  TGM unit
    {"cust",   "ft",       0.9700882958910638},      //  11  foot (length)
    {"cust",   "yd",       0.32336276529702124},     //  12  yard (length)
    {"cust",   "fath",     0.16168138264851062},     //  13  fathom (length)
    {"metric", "ha",       8.74283847962841e-06},    //  14  hectare (area)
    {"cust",   "acre",     2.1604024376143894e-05},  //  15  acre (area)
    {"tgm",    "Mz",       1},                       //  16  TGM unit
    {"metric", "g",        25850.355649437057},      //  17  gram (mass)
    {"tgm",    "mMz",      1.5567449412045428e+28},  //  18  atomic mass unit (mass)
    {"metric", "u",        1.5567449412045428e+28},  //  19  unified atomic mass unit (mass)
    {"metric", "Da",       1.5567449412045428e+28},  //  20  dalton (mass)
    {"metric", "t",        0.025850355649437058},    //  21  tonne (mass)
    {"cust",   "lb",       56.9902828681},           //  22  pound (mass)
    {"tgm",    "Vl",       1},                       //  23  TGM unit
    {"tgm",    "c",        5.6810421044833445e-09},  //  24  speed of light (velocity)
    {"tgm",    "G",        1},                       //  25  TGM unit
    {"tgm",    "Sf",       1},                       //  26  TGM unit
    {"tgm",    "Vm",       1},                       //  27  TGM unit
    {"metric", "L",        25.850355649437063},      //  28  litre (volume)
    {"cust",   "gali",     5.6864459111},            //  29  imperial gallon (volume)
    {"cust",   "galc",     6.8290818133},            //  30  customary gallon (volume)
    {"tgm",    "Dz",       1},                       //  31  TGM unit
    {"tgm",    "Vv",       1},                       //  32  TGM unit
    {"tgm",    "Mv",       1},                       //  33  TGM unit
    {"tgm",    "Mg",       1},                       //  34  TGM unit
    {"metric", "N",        253.59326594576902},      //  35  newton (force)
    {"metric", "gf",       25859.31647869242},       //  36  gram-force (force)
    {"cust",   "lbf",      57.0100381234},           //  37  pound-force (force)
    {"tgm",    "Tz",       1},                       //  38  TGM unit
    {"tgm",    "Pm",       1},                       //  39  TGM unit
    {"tgm",    "Atz",      0.028571428571428577},    //  40  pressure, about one atmosphere
    {"metric", "Pa",       2900.5827630999233},      //  41  pascal (pressure)
    {"metric", "bar",      0.029005827630999233},    //  42  bar (pressure)
    {"metric", "atm",      0.02862652615938735},     //  43  standard atmosphere (pressure)
    {"metric", "cal",      17.914991157},            //  44  calorie (energy)
    {"cust",   "inHg",     0.85669},                 //  45  inch of mercury (pressure)
    {"metric", "mHg",      0.021756156781614765},    //  46  metre of mercury (pressure)
    {"metric", "Torr",     21.756159881134387},      //  47  torr (pressure)
    {"tgm",    "Wg",       1},                       //  48  TGM unit
    {"tgm",    "ePl",      5.371621394933948e+17},   //  49  elementary charge times TGM potential
    {"metric", "eV",       4.6800831522239794e+20},  //  50  electronvolt (energy)
    {"metric", "J",        74.98319548744588},       //  51  joule (energy)
    {"metric", "erg",      749831954.8744589},       //  52  erg (energy)
    {"cust",   "btu",      0.0711051221},            //  53  British thermal unit (energy)
    {"tgm",    "Pv",       1},                       //  54  TGM unit
    {"metric", "W",        431.9032060076883},       //  55  watt (power)
    {"metric", "Wh",       0.02082866541317941},     //  56  watt-hour (energy)
    {"cust",   "hp",       0.5789587212},            //  57  horsepower (power)
    {"tgm",    "Vsd",      1},                       //  58  TGM unit
    {"tgm",    "Vsn",      1},                       //  59  TGM unit
    {"tgm",    "Fq",       1},                       //  60  TGM unit
    {"metric", "Hz",       5.76},                    //  61  hertz (frequency)
    {"cust",   "RPM",      345.6},                   //  62  revolutions per minute (frequency)
    {"tgm",    "rGf",      1},                       //  63  TGM unit
    {"metric", "rad",      1},                       //  64  radian (angle)
    {"cust",   "deg",      57.29577951308232},       //  65  degree (angle)
    {"tgm",    "rVl",      1},                       //  66  TGM unit
    {"tgm",    "rG",       1},                       //  67  TGM unit
    {"tgm",    "RMv",      1},                       //  68  TGM unit
    {"tgm",    "RMg",      1},                       //  69  TGM unit
    {"tgm",    "QMz",      1},                       //  70  TGM unit
    {"tgm",    "Kr",       1},                       //  71  TGM unit
    {"metric", "A",        0.495722068704901},       //  72  ampere (current)
    {"tgm",    "Pl",       1},                       //  73  TGM unit
    {"metric", "V",        871.2607996978172},       //  74  volt (potential)
    {"tgm",    "Og",       1},                       //  75  TGM unit
    {"metric", "ohm",      1757.5590329759382},      //  76  ohm (resistance)
    {"tgm",    "Go",       1},                       //  77  TGM unit
    {"metric", "mho",      0.0005689709314097847},   //  78  mho (conductance)
    {"metric", "S",        0.0005689709314097847},   //  79  siemens (conductance)
    {"tgm",    "Ql",       1},                       //  80  TGM unit
    {"metric", "C",        0.08606285915015642},     //  81  coulomb (charge)
    {"metric", "faraday",  8.919786391599144e-07},   //  82  faraday (charge)
    {"tgm",    "Me",       3.4505468754715875e-11},  //  83  charge
    {"tgm",    "Kp",       1},                       //  84  TGM unit
    {"metric", "F",        9.87796755919765e-05},    //  85  farad (capacitance)
    {"tgm",    "Mt",       1},                       //  86  TGM unit
    {"tgm",    "Fm",       1},                       //  87  TGM unit
    {"metric", "Wb",       151.26055550309326},      //  88  weber (magnetic flux)
    {"tgm",    "Fz",       1},                       //  89  TGM unit
    {"metric", "T",        1730.1080862415997},      //  90  tesla (flux density)
    {"tgm",    "Gn",       1},                       //  91  TGM unit
    {"metric", "H",        305.13177655832254},      //  92  henry (inductance)
    {"tgm",    "Lk",       1},                       //  93  TGM unit
    {"tgm",    "Mb",       1},                       //  94  TGM unit
    {"tgm",    "Pz",       1},                       //  95  TGM unit
    {"tgm",    "QPz",      1},                       //  96  TGM unit
    {"tgm",    "Lp",       1},                       //  97  TGM unit
    {"metric", "lm",       1.1795967512330607},      //  98  lumen (luminous flux)
    {"tgm",    "Ld",       1},                       //  99  TGM unit
    {"tgm",    "Sz",       1},                       // 100  TGM unit
    {"tgm",    "QLd",      1},                       // 101  TGM unit
    {"metric", "cd",       1.1795967512330607},      // 102  candela (luminous intensity)
    {"tgm",    "Cg",       1},                       // 103  TGM unit
    {"tgm",    "Do",       1},                       // 104  TGM unit
    {"metric", "degC",     0.1},                     // 105  degree Celsius (temperature)
    {"metric", "K",        0.0006944444444444445},   // 106  kelvin (temperature)
    {"tgm",    "Ck",       1},                       // 107  TGM unit
    {"tgm",    "Csp",      1},                       // 108  TGM unit
    {"tgm",    "Cdu",      1},                       // 109  TGM unit
    {"tgm",    "Tgr",      1},                       // 110  TGM unit
    {"tgm",    "Wsp",      1},                       // 111  TGM unit
    {"tgm",    "Fl",       1},                       // 112  TGM unit
    {"tgm",    "DZd",      1},                       // 113  TGM unit
    {"metric", "B",        0.3},                     // 114
    {"tgm",    "Vsp",      1},                       // 115  TGM unit
    {"tgm",    "Ag",       1},                       // 116  TGM unit
    {"tgm",    "RQl",      1},                       // 117  TGM unit
    {"tgm",    "Ry",       1},                       // 118  TGM unit
    {"tgm",    "Edu",      1},                       // 119  TGM unit
    {"tgm",    "Im",       1},                       // 120  TGM unit
    {"tgm",    "Qz",       1},                       // 121  TGM unit
    {"tgm",    "Dp",       1},                       // 122  TGM unit
    {"tgm",    "Egr",      1},                       // 123  TGM unit
    {"tgm",    "RFm",      1},                       // 124  TGM unit
    {"tgm",    "Mgr",      1},                       // 125  TGM unit
    {"tgm",    "Lq",       1},                       // 126  TGM unit
    {"tgm",    "Kn",       1},                       // 127  TGM unit
    {"metric", "At",       0.495722068704901},       // 128  ampere-turn (magnetomotive force)
    {"tgm",    "PGf",      1},                       // 129  TGM unit
    {"tgm",    "Lf",       1},                       // 130  TGM unit
    {"tgm",    "Osp",      1},                       // 131  TGM unit
    {"tgm",    "Mlz",      1},                       // 132  TGM unit
    {"metric", "mol",      25850.35564943706},       // 133  mole (amount of substance)
    {"tgm",    "Slz",      1},                       // 134  TGM unit
    {"tgm",    "Vlz",      1},                       // 135  TGM unit
    {"tgm",    "Mlv",      1},                       // 136  TGM unit
    {"tgm",    "Mlm",      1},                       // 137  TGM unit
    {"tgm",    "Wlz",      1},                       // 138  TGM unit
    {"tgm",    "Eul",      1},                       // 139  TGM unit
    {"tgm",    "Clz",      1},                       // 140  TGM unit
    {"tgm",    "Olz",      1},                       // 141  TGM unit
    {"tgm",    "Tmb",      48},                      // 142
    {"tgm",    "Qrt",      24},                      // 143
    {"tgm",    "Glv",      6},                       // 144
    {"tgm",    "Avz",      4.470314763946209e-05},   // 145
    {"tgm",    "Oum",      864},                     // 146
};

constexpr row::convs convrows[] = {
//   unit      base     factor                 // #  what it is
    {"day",    "Tm",    497664},               //  1  day (time)
    {"wk",     "Tm",    3483648},              //  2  week (time)
    {"hr",     "Tm",    20736},                //  3  hour (time)
    {"yr",     "Tm",    181647360},            //  4  year of 365 days (time)
    {"yrlp",   "Tm",    182145024},            //  5  leap year of 366 days (time)
    {"min",    "s",     60},                   //  6  minute (time)
    {"mi",     "ft",    5280},                 //  7  mile (length)
    {"nmi",    "m",     1852},                 //  8  nautical mile (length)
    {"in",     "ft",    0.08333333333333333},  //  9  inch (length)
    {"pt",     "ft",    0.001153083344},       // 10  printer's point (length)
    {"pica",   "ft",    0.013837000128},       // 11  pica (length)
    {"bp",     "ft",    0.001157407407},       // 12  big point (length)
    {"rod",    "ft",    16.5},                 // 13  rod (length)
    {"furl",   "ft",    660},                  // 14  furlong (length)
    {"pti",    "gali",  0.125},                // 15  imperial pint (volume)
    {"ptc",    "galc",  0.125},                // 16  customary pint (volume)
    {"cpi",    "gali",  0.0625},               // 17  imperial cup (volume)
    {"cpc",    "galc",  0.0625},               // 18  customary cup (volume)
    {"tbsi",   "gali",  0.00390625},           // 19  imperial tablespoon (volume)
    {"tbsc",   "galc",  0.00390625},           // 20  customary tablespoon (volume)
    {"tspi",   "gali",  0.001302083333},       // 21  imperial teaspoon (volume)
    {"tspc",   "galc",  0.001302083333},       // 22  customary teaspoon (volume)
    {"qti",    "gali",  0.25},                 // 23  imperial quart (volume)
    {"qtc",    "galc",  0.25},                 // 24  customary quart (volume)
    {"flozc",  "galc",  0.0078125},            // 25  customary fluid ounce (volume)
    {"flozi",  "gali",  0.00625},              // 26  imperial fluid ounce (volume)
    {"lbs",    "lb",    1},                    // 27  pound (mass)
    {"oz",     "lb",    0.0625},               // 28  ounce (mass)
    {"toni",   "lbf",   2240},                 // 29  long ton, as a force
    {"tonc",   "lbf",   2000},                 // 30  short ton, as a force
    {"ozt",    "lb",    0.0685714285},         // 31  troy ounce (mass)
    {"lbt",    "lb",    0.8228571427},         // 32  troy pound (mass)
    {"cw",     "lb",    112},                  // 33  hundredweight (mass)
    {"st",     "lb",    14},                   // 34  stone (mass)
    {"dyn",    "N",     1e-05},                // 35  dyne (force)
    {"ly",     "m",     9460528400000000},     // 36  light-year (length)
    {"mil",    "ft",    8.33333333333e-05},    // 37  thousandth of an inch (length)
};

constexpr row::expand expandrows[] = {
//   unit      full             // #  what it is
    {"diopt",  "m-1"},          // 1  dioptre: reciprocal metre
    {"kn",     "nmi/hr"},       // 2  knot: nautical mile per hour
    {"slug",   "lbf*s2/ft"},    // 3  slug: pound-force second squared per foot
};
// clang-format on

} // namespace

const std::span<const row::units> fundunits{fundunitrows};
const std::span<const row::convs> convs{convrows};
const std::span<const row::expand> expanded{expandrows};

} // namespace measura
