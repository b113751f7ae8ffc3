#pragma once

namespace inkhaven::ui {

// Says whether the program itself is putting values into editors or moving the record they
// show. Change signals raised meanwhile are the program's own, not the author's: handlers that
// begin an edit, write a value at once or follow the view ask active() and stay out.
//
//     const Filling::Scope filling(filling_);  // until the end of the block
//     ...
//     if (filling_.active()) return;           // in a change handler
//
// Scopes nest: the flag drops only when the outermost one ends.
class Filling {
public:
    class [[nodiscard]] Scope {
    public:
        explicit Scope(Filling& filling) : filling_(filling) { ++filling_.depth_; }
        ~Scope() { --filling_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Filling& filling_;
    };

    bool active() const { return depth_ > 0; }

private:
    int depth_ = 0;
};

} // namespace inkhaven::ui
