// A screen for tests: any size and pixel size, and a mouse pointer that is only recorded.
// FakeScreenGuard installs it for one test.
#pragma once
#include <memory>
#include <vector>

#include "runtime/Screen.h"

class FakeScreen final : public rt::ScreenService {
public:
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
    double width = 19200, height = 14400;    // 1280 x 960 pixels at 15
    std::vector<int16_t> pointers;           // every pointer set, in order

    double TwipsPerPixelX() override { return twipsPerPixelX; }
    double TwipsPerPixelY() override { return twipsPerPixelY; }
    double Width() override { return width; }
    double Height() override { return height; }
    int16_t MousePointer() override { return pointers.empty() ? int16_t(0) : pointers.back(); }
    void MousePointer(int16_t p) override { pointers.push_back(p); }
};

class FakeScreenGuard {
public:
    FakeScreenGuard();
    ~FakeScreenGuard();
    FakeScreenGuard(const FakeScreenGuard&) = delete;
    FakeScreenGuard& operator=(const FakeScreenGuard&) = delete;
    FakeScreen& screen() { return *fake_; }

private:
    FakeScreen* fake_;
    std::unique_ptr<rt::ScreenService> previous_;
};
