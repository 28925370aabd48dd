#pragma once
#include "Screen.h"

class HiddenView2 : public Screen<HiddenView2> {
public:
    static constexpr const char* kClassName = "HiddenView2";

    bool init() override;
};
