// The manual page's list of units against the program: the groups of -h and
// the names of the tables.
#include "cli.h"

#include "measura/list.h"
#include "measura/tables.h"
#include "measura/tgm.h"
#include "numerals/error.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using groups = std::map<std::string, std::set<std::string>>;

// The arguments of a request line, as roff splits them: blanks part them,
// double quotes hold blanks.
std::vector<std::string> arguments(const std::string &line) {
    std::vector<std::string> args;
    std::string arg;
    // any tells an argument that has begun from none at all, which an empty arg cannot do. The
    // quotes in .B "" hold no text, yet they make an argument, so the odd and even places that .BR
    // goes by stay right.
    bool quoted = false, any = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) args.push_back(arg);
            arg.clear();
            any = false;
        } else {
            arg += c;
            any = true;
        }
    }
    if (any) args.push_back(arg);
    return args;
}

void addnames(std::set<std::string> &names, const std::string &text) {
    std::string name;
    // The blank added at the end closes the last name. In "ft, yd" the comma closes ft, the blank
    // after it finds nothing to store, and the added blank closes yd.
    for (const char c : text + " ") {
        if (c == ' ' || c == ',') {
            if (!name.empty()) names.insert(name);
            name.clear();
        } else {
            name += c;
        }
    }
}

// The names set in bold in each subsection of the UNITS section: by .B, by
// the odd arguments of .BR, and in the bold columns of a table.
groups pagegroups() {
    // A page that cannot be opened gives no lines and so no groups, and the first test then fails
    // at its check of page.count.
    std::ifstream in(MEASURA_PAGE);
    std::string line, group;
    bool inunits = false, intable = false;
    std::vector<bool> boldcolumns;
    int tableline = 0;
    groups found;
    while (std::getline(in, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            inunits = line == ".SH UNITS";
            // Text between a section heading and its first .SS belongs to no group and is skipped
            // below.
            group.clear();
            continue;
        }
        if (!inunits) continue;
        if (line.rfind(".SS ", 0) == 0) {
            group = line.substr(4);
            continue;
        }
        if (group.empty()) continue;
        auto &names = found[group];
        if (line == ".TS") {
            intable = true;
            tableline = 0;
            continue;
        }
        if (line == ".TE") {
            intable = false;
            continue;
        }
        if (intable) {
            if (++tableline == 1) continue; // tab(@);
            if (tableline == 2) {           // the column formats
                boldcolumns.clear();
                // The format line ends in a period, which is cut before the formats are compared:
                // "lb l." gives lb and l, so the first column is bold and the second is not.
                for (const auto &format : arguments(line.substr(0, line.size() - 1)))
                    boldcolumns.push_back(format == "lb");
                continue;
            }
            std::size_t column = 0, start = 0;
            // Cells are parted by @. The last cell has none after it: at is then npos, so substr
            // takes the rest of the line and the loop ends after that cell. With bold columns 0
            // and 2, a@b@c adds a and c.
            for (;; ++column) {
                const std::size_t at = line.find('@', start);
                if (column < boldcolumns.size() && boldcolumns[column])
                    addnames(names, line.substr(start, at - start));
                if (at == std::string::npos) break;
                start = at + 1;
            }
            continue;
        }
        const auto args = arguments(line);
        if (args.empty()) continue;
        if (args[0] == ".B")
            for (std::size_t i = 1; i < args.size(); ++i) addnames(names, args[i]);
        // .BR sets its arguments in bold and roman by turns, so with the macro itself at 0 the
        // bold ones stand at 1, 3 and 5. In .BR ft ", " yd they are ft and yd.
        if (args[0] == ".BR" || args[0] == ".BI")
            for (std::size_t i = 1; i < args.size(); i += 2) addnames(names, args[i]);
    }
    return found;
}

// The groups of names that -h prints.
groups helpgroups() {
    std::istringstream text(cli::run(MEASURA_BIN, {"-h"}).out);
    std::string line, group;
    groups found;
    while (std::getline(text, line)) {
        if (line == "TGM:" || line == "Metric:" || line == "Customary/Imperial:") {
            group = line.substr(0, line.size() - 1);
        } else if (!group.empty() && !line.empty() && line[0] == '\t') {
            std::string name;
            // The first tab only marks the line as part of a group and is dropped. Tabs part the
            // names after it, and the one added here closes the last name.
            for (const char c : line.substr(1) + "\t") {
                if (c != '\t') {
                    name += c;
                    continue;
                }
                found[group].insert(name);
                name.clear();
            }
        } else {
            group.clear();
        }
    }
    return found;
}

// The page may have groups and names that -h lacks, but a name in -h must stand under the same
// group on the page and under no other. The count of three comes first, since with no help text
// the loop would check nothing.
TEST(Page, ListsUnitsInTheGroupsOfTheHelpText) {
    const groups page = pagegroups(), help = helpgroups();
    ASSERT_EQ(help.size(), 3u);
    for (const auto &[group, names] : help) {
        ASSERT_TRUE(page.count(group)) << group;
        for (const auto &name : names) {
            EXPECT_TRUE(page.at(group).count(name)) << name << " is not in " << group;
            for (const auto &[other, listed] : page) {
                if (other == group) continue;
                EXPECT_FALSE(listed.count(name)) << name << " is also in " << other;
            }
        }
    }
}

// Every name the tables hold is on the page, and every name on the page is read.
TEST(Page, ListsEveryUnitOfTheTables) {
    std::set<std::string> onpage;
    for (const auto &[group, names] : pagegroups()) onpage.insert(names.begin(), names.end());
    std::set<std::string> tables;
    for (const auto &u : measura::fundunits) tables.emplace(u.unit);
    for (const auto &c : measura::convs) tables.emplace(c.unit);
    for (const auto &e : measura::expanded) tables.emplace(e.unit);
    for (const auto &name : tables) EXPECT_TRUE(onpage.count(name)) << name << " is not listed";
    for (const auto &name : onpage) {
        std::string unit = name;
        EXPECT_NO_THROW(measura::parse(unit)) << name << " is listed but not read";
    }
}

// The page's columns of the unit list are those the program prints.
TEST(Page, GivesTheColumnsOfTheUnitList) {
    std::ifstream in(MEASURA_PAGE);
    std::string line;
    bool inlist = false;
    std::vector<std::size_t> starts;
    while (std::getline(in, line)) {
        if (line.rfind(".SH ", 0) == 0) inlist = line == ".SH UNIT LIST";
        if (!inlist || line.rfind("column", 0) != 0) continue;
        const std::size_t digit = line.find_first_of("0123456789");
        ASSERT_NE(digit, std::string::npos) << line;
        // stoul stops at the first character after the digits, so a range such as 9-16 gives its
        // start, 9.
        starts.push_back(std::stoul(line.substr(digit)));
    }
    std::vector<std::size_t> want = {1};
    // Each column starts where the one before it ends: widths of 8 and 10 would give starts of 1,
    // 9 and 19. Comparing whole vectors also catches a column missing from the page.
    for (const std::size_t width : measura::listwidths) want.push_back(want.back() + width);
    EXPECT_EQ(starts, want);
}

} // namespace
