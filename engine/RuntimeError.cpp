#include "engine/RuntimeError.h"

RuntimeError::RuntimeError(int64_t code, const std::string &message)
    : std::runtime_error(message), code(code)
{
}
