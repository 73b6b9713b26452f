/*
 * Formats a read problem with its position and logs it as an error.
 */
#include "engine/core/LoggingReadContext.h"

#include "engine/core/ContentLoader.h"
#include "engine/core/Debug.h"

namespace dw {

void LoggingReadContext::Error(const std::string& problem) {
    Debug::LogError(ContentError{at, problem}.ToString());
}

}  // namespace dw
