/*
 * Carries failures across the automation boundary in both directions. On the way out
 * HandleException sorts the active exception into a code and hands it to ReportFailure, which
 * stores message and source as error information. On the way in OleCheck reads that information
 * back and throws.
 */
#include "platform/automation/OleError.h"

#include <exception>

#include "platform/automation/WideString.h"

namespace tw::plat {

EOleSysError::EOleSysError(HRESULT code) : EOleSysError(HResultMessage(code), code) {}

EOleSysError::EOleSysError(const std::string& message, HRESULT code)
    : tw::Exception(message), code_(code) {}

EOleException::EOleException(const std::string& message, HRESULT code, std::string source)
    : EOleSysError(message, code), source_(std::move(source)) {}

void OleCheck(HRESULT hr) {
  if (Succeeded(hr)) return;
  TErrorInfo info;
  if (GetErrorInfo(info)) {
    throw EOleException(WideToUtf8(info.description), hr, WideToUtf8(info.source));
  }
  throw EOleSysError(hr);
}

HRESULT ReportFailure(HRESULT code, const std::string& message, const std::string& source) noexcept {
  try {
    SetErrorInfo(TErrorInfo{Utf8ToWide(message), Utf8ToWide(source)});
  } catch (...) {
    // The text conversions can throw. Clearing then keeps the description of an earlier failure
    // from being paired with this code.
    ClearErrorInfo();
  }
  return code;
}

HRESULT HandleException(const std::string& source) noexcept {
  try {
    // Rethrows the active exception so that the handlers below can sort it by type; with no active
    // exception the program terminates.
    throw;
  } catch (const EOleSysError& e) {
    // An EOleException also lands here, and its own source is replaced by the argument. A success
    // code such as S_FALSE would hide the failure from the caller, so it is turned into
    // E_UNEXPECTED.
    return ReportFailure(Failed(e.ErrorCode()) ? e.ErrorCode() : E_UNEXPECTED, e.what(), source);
  } catch (const std::bad_alloc&) {
    return ReportFailure(E_OUTOFMEMORY, HResultMessage(E_OUTOFMEMORY), source);
  } catch (const std::exception& e) {
    return ReportFailure(E_UNEXPECTED, e.what(), source);
  } catch (...) {
    return ReportFailure(E_UNEXPECTED, HResultMessage(E_UNEXPECTED), source);
  }
}

}  // namespace tw::plat
