#pragma once
#include "Screen.h"

class HiddenView1 : public Screen<HiddenView1> {
public:
    static constexpr const char* kClassName = "HiddenView1";

    bool init() override;
};
