#pragma once
#include "Screen.h"

class MobileView : public Screen<MobileView> {
public:
    static constexpr const char* kClassName = "MobileView";

    bool init() override;
};
