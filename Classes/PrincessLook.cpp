/*
 * Defines the shared look variables with the values they start with.
 */
#include "PrincessLook.h"

int hair_var = 9;
int EyeBall_var = 10;
int LipStick_var = 0;
int EyeShadow_var = 0;
int EyeLash_var = 0;
int blush_var = 0;
int dress_var = 10;
int handPursce_var = 10;
int sandle_var = 10;
int hairband_var = 10;
