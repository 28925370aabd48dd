// The text tests set labels in the font names an application of ours uses; like such an
// application, the test program gives the font library their stand-ins before any test runs.
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"

namespace {
class FontSubstitutes : public ::testing::Environment {
public:
    void SetUp() override {
        eng::FontLibrary::shared().setSubstitutes({
            {"Arial", {"Liberation Sans", "Arimo", "Noto Sans", "DejaVu Sans"}},
            {"Aparajita", {"Liberation Serif", "Noto Serif", "DejaVu Serif"}},
        });
    }
};
const ::testing::Environment* const kFontSubstitutes = ::testing::AddGlobalTestEnvironment(new FontSubstitutes);
}  // namespace
