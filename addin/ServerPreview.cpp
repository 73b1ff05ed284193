/*
 * Answers each request for a preview image by raising an exception.
 */
#include "addin/ServerPreview.h"

#include "platform/sysutils/Exception.h"

namespace tw::addin {

std::string PreviewImageOf(const rose::Item&) { throw tw::Exception("The code preview is not available yet"); }

}  // namespace tw::addin
