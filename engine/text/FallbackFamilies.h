#pragma once
// Which installed families carry the scripts a label's base font usually lacks.
#include <hb.h>

#include <string>
#include <vector>

namespace eng {

// Han characters look different in Chinese, Japanese and Korean; the text around them decides.
enum class CjkLocale { Chinese, Japanese, Korean };

class FallbackFamilies {
public:
    // True for scripts taken from the label's own font: Latin, Cyrillic, Greek, and the
    // common and inherited characters (digits, punctuation, combining marks).
    static bool fromBase(hb_script_t script);
    // Families to try for `script`, best first: the serif or sans design matching the base
    // font, then the other one. Empty when the table has no entry.
    static std::vector<std::string> forScript(hb_script_t script, bool serif, CjkLocale cjk);
    static bool isCjk(hb_script_t script);
};

}  // namespace eng
