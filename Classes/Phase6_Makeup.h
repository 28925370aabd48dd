#pragma once
// The makeup screen: so far only the start-up steps and the back key every story screen has.
#include "Screen.h"

class Phase6_Makeup : public Screen<Phase6_Makeup> {
public:
    static constexpr const char* kClassName = "Phase6_Makeup";

    bool init() override;
};
