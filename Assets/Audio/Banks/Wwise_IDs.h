// Sound bank identifiers: each named event of Main.bnk with the identifier
// its name hashes to. Written by tools/SoundGen.
#pragma once

namespace SoundBankIds {
using AkUniqueID = unsigned int;
namespace EVENTS {
// Names the sound events of the menus, rounds, fighters and music as constants, so that code can
// refer to an event by number instead of by string. There is no logic and no state here. Each
// number belongs to the exact spelling of its event name, so a rename in the bank needs a new
// number here too. Being static, the constants are private to each source file that includes them,
// so several files may include them without clashing definitions.
static const AkUniqueID Play_Menu_Move = 1871533573U;
static const AkUniqueID Play_Menu_Accept = 1265909510U;
static const AkUniqueID Play_Menu_Back = 455571771U;
static const AkUniqueID Play_Menu_Open = 2236734574U;
static const AkUniqueID Play_Menu_Close = 1357484874U;
static const AkUniqueID Play_Title_Prompt = 2412743313U;
static const AkUniqueID Play_Countdown = 2175797879U;
static const AkUniqueID Play_Round_Start = 1779266091U;
static const AkUniqueID Play_Round_End = 1932934032U;
// Shorter than its neighbours but complete: the hashes spread over 32 bits, and those above
// 2147483647, such as 4121310008, need the unsigned type.
static const AkUniqueID Play_Timer_Warning = 98812124U;
static const AkUniqueID Play_Hit_Light_Boxer = 2426798811U;
static const AkUniqueID Play_Hit_Medium_Boxer = 510033870U;
static const AkUniqueID Play_Hit_Heavy_Boxer = 1723521790U;
static const AkUniqueID Play_Hit_Light_Kickboxer = 1350992145U;
static const AkUniqueID Play_Hit_Medium_Kickboxer = 1238004768U;
static const AkUniqueID Play_Hit_Heavy_Kickboxer = 1883490640U;
static const AkUniqueID Play_Block_Boxer = 2946409162U;
static const AkUniqueID Play_Block_Kickboxer = 3692287756U;
static const AkUniqueID Play_GritGuard_Start = 1409930940U;
static const AkUniqueID Play_GritGuard_Block = 843055491U;
static const AkUniqueID Play_GritGuard_Exhaust = 1527732206U;
static const AkUniqueID Play_GritGuard_End = 888014751U;
static const AkUniqueID Play_Guard_Break = 3933712405U;
static const AkUniqueID Play_Swing_Light = 2241413053U;
static const AkUniqueID Play_Swing_Medium = 3757157194U;
static const AkUniqueID Play_Swing_Heavy = 3681365592U;
static const AkUniqueID Play_Kick_Swing_Light = 2971853546U;
static const AkUniqueID Play_Kick_Swing_Medium = 2692106851U;
static const AkUniqueID Play_Kick_Swing_Heavy = 2359826547U;
static const AkUniqueID Play_Boxer_Effort = 2819491645U;
static const AkUniqueID Play_Kickboxer_Effort = 3009610043U;
static const AkUniqueID Play_Unblockable_Warning = 2521553455U;
static const AkUniqueID Play_Body_Fall = 1359610330U;
static const AkUniqueID Play_KO = 2480965576U;
static const AkUniqueID Play_Versus = 195553608U;
static const AkUniqueID Play_Win = 2955987680U;
// The tracks have different sets of events: the main menu can play, resume and stop, the credits
// can play and stop, and the fight and victory tracks have a play event alone.
static const AkUniqueID Play_Music_MainMenu = 1566693136U;
static const AkUniqueID Resume_Music_MainMenu = 1280292101U;
static const AkUniqueID Stop_Music_MainMenu = 3152554426U;
static const AkUniqueID Play_Music_Credits = 4121310008U;
static const AkUniqueID Stop_Music_Credits = 2212559722U;
static const AkUniqueID Play_Music_Fight = 2427409920U;
static const AkUniqueID Play_Music_Victory = 3220824256U;
static const AkUniqueID Stop_Music = 2837384057U;
}  // namespace EVENTS
}  // namespace SoundBankIds
