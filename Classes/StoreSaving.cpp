#include "StoreSaving.h"

#include "engine/data/UserDefaults.h"

bool StoreSaving::appWentToBackground() { return saveUnsavedChanges(); }

bool StoreSaving::progressChanged() { return saveUnsavedChanges(); }

bool StoreSaving::saveUnsavedChanges() {
    eng::UserDefaults& store = eng::UserDefaults::instance();
    if (!store.hasUnsavedChanges()) return true;
    // flush() logs why a write fails; the changes stay in memory for the next try.
    return store.flush();
}
