#pragma once
// The car ride between the story's chapters.
#include "Screen.h"

class CarRideView : public Screen<CarRideView> {
public:
    static constexpr const char* kClassName = "CarRideView";

    bool init() override;
};
