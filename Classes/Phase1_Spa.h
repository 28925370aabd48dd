#pragma once
// The spa: so far only the start-up steps and the back key every story screen has.
#include "Screen.h"

class Phase1_Spa : public Screen<Phase1_Spa> {
public:
    static constexpr const char* kClassName = "Phase1_Spa";

    bool init() override;
};
