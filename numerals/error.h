#ifndef NUMERALS_ERROR_H
#define NUMERALS_ERROR_H

#include <exception>
#include <string>
#include <utility>

namespace numerals {

// A failure that ends the program: each main catches it, writes the message
// (a complete line, newline included) on standard error and returns the status.
class fatal : public std::exception {
  public:
    fatal(std::string message, int status) : message_(std::move(message)), status_(status) {}
    const char *what() const noexcept override { return message_.c_str(); }
    const std::string &message() const noexcept { return message_; }
    int status() const noexcept { return status_; }

  private:
    std::string message_;
    int status_;
};

} // namespace numerals

#endif
