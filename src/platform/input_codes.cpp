#include "platform/input_codes.h"

namespace platform {

namespace {

// Keys that the PC set 1 sends with the E0 prefix: DIK gives them 0x80 + their code, while
// Linux numbers them past the 88 plain keys.
constexpr KeyPair kExtendedEvdev[] = {
    {96, 0x9C},  {97, 0x9D},  {98, 0xB5},  {99, 0xB7},  {100, 0xB8}, {102, 0xC7}, {103, 0xC8},
    {104, 0xC9}, {105, 0xCB}, {106, 0xCD}, {107, 0xCF}, {108, 0xD0}, {109, 0xD1}, {110, 0xD2},
    {111, 0xD3}, {117, 0x8D}, {119, 0xC5}, {125, 0xDB}, {126, 0xDC}, {127, 0xDD},
};

constexpr std::array<uint8_t, 512> kExtendedTable = dikTableOf(kExtendedEvdev);

}  // namespace

uint8_t dikFromEvdev(int evdevCode) {
  // The first 88 Linux key codes are the set-1 scan codes themselves.
  if (evdevCode >= 1 && evdevCode <= 88) return uint8_t(evdevCode);
  return evdevCode > 88 && evdevCode < 512 ? kExtendedTable[size_t(evdevCode)] : 0;
}

}  // namespace platform
