#pragma once
// The language the player chose in the language chooser, as kept in the user-defaults store:
// "IsLocalAppLanguage" (bool: a choice was made) and "MyMultiLanguageID" (int: its index).
class LanguageChoice {
public:
    static bool isChosen();
    // The stored index. One outside 0-54 is logged and read as 13 (English); the stored value is
    // left as it is.
    static int chosenIndex();
};
