#include "abacist/vars.h"

#include "abacist/stack.h"

#include <cstdio>
#include <string>

namespace abacist {

int dealvar(calculator &c, std::string_view s) {
    // Names are kept cut to their first 29 characters, so a longer word is
    // looked up by those and finds the variable it defined.
    const std::string_view key = s.substr(0, varnamelen);
    for (int k = 0; k < c.varindex; ++k) {
        const var &v = c.vars[static_cast<std::size_t>(k)];
        if (v.name == key) {
            push(c, v.val);
            return 0;
        }
    }
    newvar(c, s);
    return 0;
}

int newvar(calculator &c, std::string_view s) {
    if (c.varindex >= maxvars) {
        std::string m = "abacist:  too many variables; cannot save variable ";
        m += s;
        m += '\n';
        std::fwrite(m.data(), 1, m.size(), stderr);
        return 1;
    }
    var &v = c.vars[static_cast<std::size_t>(c.varindex)];
    v.name.assign(s.substr(0, varnamelen));
    v.val = pop(c);
    ++c.varindex;
    return 0;
}

} // namespace abacist
