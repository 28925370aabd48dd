#pragma once
// The language the player chose in the language chooser, as kept in the user-defaults store:
// "IsLocalAppLanguage" (bool: a choice was made) and "MyMultiLanguageID" (int: its index).
class LanguageChoice {
public:
    static bool isChosen();
    // The stored index. One outside 0-54 is logged and read as 13 (English); the stored value is
    // left as it is.
    static int chosenIndex();
    // The eleven languages that have a title image of their own: 2, 10, 13, 15, 19, 21, 26,
    // 29, 34, 41, 54.
    static bool isTitleLanguage(int languageIndex);
};
