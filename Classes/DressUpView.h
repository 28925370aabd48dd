#pragma once
// The dress-up screen: so far only the start-up steps and the back key every story screen has.
#include "Screen.h"

class DressUpView : public Screen<DressUpView> {
public:
    static constexpr const char* kClassName = "DressUpView";

    bool init() override;
};
