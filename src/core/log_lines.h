#pragma once

// Every line the game writes to its log, in the order a clean run writes them.
namespace Game_Engine::LogLines {

inline constexpr const char* GameLoopExit = "Game Loop exit success";
inline constexpr const char* GameShutdown = "Game Shutdown success";
inline constexpr const char* GameShutdownFailed = "Game Shutdown failed";
inline constexpr const char* DirectShowShutdown = "DirectShow Shutdown success";
inline constexpr const char* DirectShowShutdownFailed = "DirectShow Shutdown failed";
inline constexpr const char* DirectSoundShutdown = "DirectSound Shutdown success";
inline constexpr const char* DirectSoundShutdownFailed = "DirectSound Shutdown failed";
inline constexpr const char* DirectInputShutdown = "DirectInput Shutdown success";
inline constexpr const char* DirectInputShutdownFailed = "DirectInput Shutdown failed";
inline constexpr const char* DirectX8Shutdown = "DirectX8 shutdown success";
inline constexpr const char* DirectX8ShutdownFailed = "DirectX8 Shutdown failed";
inline constexpr const char* FormUnloaded = "Unloading of frmMain success";
// The trap's line: a failure anywhere in the start-up or the frame loop.
inline constexpr const char* MainLoopTrap = "There was a problem in the Main_Loop subroutine";

}  // namespace Game_Engine::LogLines
