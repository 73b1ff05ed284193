#pragma once
// Failures at the automation boundary. Inside the system a failed call is an exception:
// EOleSysError carries the result code, EOleException adds the error information's source.
// At the boundary an exception becomes a result code plus error information (HandleException),
// and a failed result becomes an exception again (OleCheck).

#include <string>

#include "platform/automation/AutomationShared.h"
#include "platform/automation/HResult.h"
#include "platform/sysutils/Exception.h"

namespace tw::plat {

class EOleSysError : public tw::Exception {
 public:
  // The message is the system's text of the code.
  explicit EOleSysError(HRESULT code);
  EOleSysError(const std::string& message, HRESULT code);
  HRESULT ErrorCode() const { return code_; }

 private:
  HRESULT code_;
};

class EOleException : public EOleSysError {
 public:
  EOleException(const std::string& message, HRESULT code, std::string source);
  const std::string& Source() const { return source_; }

 private:
  std::string source_;
};

// Raises for a failed code: EOleException with the current error information's description and
// source when there is error information, else EOleSysError with the code's text.
void OleCheck(HRESULT hr);

// To be called inside a catch block at the boundary: sets the error information (description:
// the exception's message, source: source) and answers the code to return: the exception's
// ErrorCode() for an EOleSysError, else E_UNEXPECTED.
HRESULT HandleException(const std::string& source) noexcept;

// Sets the error information and answers code, for failures found without an exception.
HRESULT ReportFailure(HRESULT code, const std::string& message, const std::string& source) noexcept;

}  // namespace tw::plat
