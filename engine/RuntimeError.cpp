/*
 * Builds an error; without an address, __builtin_return_address(0) records where the constructor
 * returns to in the raising code.
 */
#include "engine/RuntimeError.h"

RuntimeError::RuntimeError(int64_t code, const std::string &message, uintptr_t address)
    : std::runtime_error(message), code(code),
      address(address != 0 ? address
                           : reinterpret_cast<uintptr_t>(__builtin_return_address(0)))
{
}
