#pragma once
// Localised text: the string for `key` in the current language, from "MultiLanguage.plist"
// (a dictionary of arrays of 55 strings, element i in language i).
//
// Every call first re-resolves LanguageID: the device language index, or the player's stored
// choice when "IsLocalAppLanguage" is true (a stored index outside 0-54 reads as English). The
// file is parsed once and kept; it is read again only when another file is found under its
// name or the file has changed.
//
// A key missing from the file, or an array too short for the index, gives the English element
// (13); failing that, the key itself. Each such miss is logged once.
#include <string>

std::string OrbMultiLanguageString(std::string key);

// Parses the texts ahead of their first use (the browser does it while the splash shows).
void preloadMultiLanguageTexts();
