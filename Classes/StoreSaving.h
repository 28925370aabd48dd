#pragma once
// When the game's user-defaults store reaches the disk. The system may end a backgrounded game
// without another call (a phone short of memory, a closed browser tab), and a child's progress
// must survive that, so the store is written
//   - when the game goes to the background: AppDelegate::applicationDidEnterBackground, which
//     the window (minimised), the headless `background` command, the JNI nativeOnPause and any
//     other host (a hidden browser page) reach through GameLauncher::enterBackground();
//   - whenever the game changes a progress key ("LevelNo", "CarLevelNo", "MobileLevelNo"):
//     StoryProgress calls progressChanged() once per change it makes;
//   - at the end of a run (GameLauncher::shutdown) and where a screen flushes its own key.
// The file format is the store's own; a store that is read-only or not open writes nothing.
class StoreSaving {
public:
    // The game goes to the background: every unsaved change is written now. True when the
    // store holds nothing unsaved afterwards.
    static bool appWentToBackground();
    // A progress key changed: written at once.
    static bool progressChanged();

private:
    static bool saveUnsavedChanges();
};
