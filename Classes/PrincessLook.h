#pragma once
// The princess's look: the item chosen in each category, kept in memory only. A value n >= 1 is
// the 1-based item number (its picture is the category's file-name format with n); 0 means
// nothing chosen or the item taken off. The makeup screen writes the first six, the dress-up the
// last four and hair_var again.
extern int hair_var;        // "MakupView_Hair_Use_%d.png"; starts 9
extern int EyeBall_var;     // "Makup_eyeball_Right_%d.png" / "Makup_eyeball_Right_Left_%d.png"; starts 10
extern int LipStick_var;    // "MakupView_Lips_Use_%d.png"; starts 0
extern int EyeShadow_var;   // "MakupView_EyeShadow_Use_%d.png"; starts 0
extern int EyeLash_var;     // drives the eye-liner, "MakupView_EyeLinerl_Use_%d.png"; starts 0
extern int blush_var;       // "MakupView_Blush_use_%d.png"; starts 0
extern int dress_var;       // "DV_Dress%d.png"; starts 10
extern int handPursce_var;  // the purse, "DV_Purse%d.png"; starts 10
extern int sandle_var;      // "DV_Sandle%d.png"; starts 10
extern int hairband_var;    // "DV_HairBand%d.png"; starts 10
