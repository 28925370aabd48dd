#pragma once
// The riverside finale: so far only the start-up steps and the back key every story screen has.
#include "Screen.h"

class RiverSideHiddenObject : public Screen<RiverSideHiddenObject> {
public:
    static constexpr const char* kClassName = "RiverSideHiddenObject";

    bool init() override;
};
