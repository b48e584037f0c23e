#pragma once
// The current story selection: level 0 to 14 within the chapter, and the
// chapter. Process-wide values, kept per World. (The chapter screen itself
// comes with the campaign screens.)
namespace game {

class SelectMapView {
public:
    [[nodiscard]] static int LevelSelected();
    static void SetLevelSelected(int level);
    [[nodiscard]] static int MapSelected();
    static void SetMapSelected(int map);
};

}  // namespace game
