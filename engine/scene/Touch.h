#pragma once
// One finger on the screen. Its locations are design points (origin bottom-left): whoever puts a
// touch in converts it once as it arrives (the window and the JNI host hand the director view
// pixels; the script, the tests and the walks hand Input design points), so every handler reads
// design points and none calls back into the director.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    explicit Touch(int id) : id_(id) {}
    int getId() const { return id_; }

    // The first location also becomes the start and the previous one.
    void setLocation(Vec2 design, bool first);
    Vec2 getLocation() const { return now_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

private:
    int id_;
    Vec2 now_, previous_, start_;
};

}  // namespace eng
