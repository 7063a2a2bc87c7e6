#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Error codes that callers of the platform test for by value.
inline constexpr uint32_t DIERR_INPUTLOST = 0x8007001E;
inline constexpr uint32_t D3DERR_INVALIDCALL = 0x8876086C;
inline constexpr uint32_t E_FAIL = 0x80004005;

// Every failed platform operation throws this: a readable message and, where a caller
// distinguishes failures, the code of the platform it stands in for.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, uint32_t code = E_FAIL) : std::runtime_error(message), code_(code) {}
  uint32_t code() const { return code_; }

 private:
  uint32_t code_;
};

}  // namespace platform
