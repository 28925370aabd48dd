#pragma once
// The game's calls into the host activity and JNI helper (promotion button and popup, language
// index, share sheet, the main screen's back key). Each is a static call by method name and
// signature; a method the host lacks is skipped.
class demoClass {
public:
    // "showMore" / "hideMore" on the activity: the cross-promotion button.
    static void ORBPromotion_ShowMoreButton();
    static void ORBPromotion_HideMoreButton();
    // "mainScreenTrue" for true, "mainScreenFalse" for false: whether the main screen is showing.
    static void ORBPromotion_ShowHomeScreenPopup(bool isMainScreen);
    // "call_multilang" with the language index as decimal text.
    static void My_LanguageCodeIs(int languageIndex);
    // "SaveImageAndroidJNI" on the JNI helper with "Image_Save.png" (in the writable directory).
    static void Open_Share_Sheet();
    // "getInstance" on the activity (the main screen's back key); the result is ignored.
    static void getInstance();
};
