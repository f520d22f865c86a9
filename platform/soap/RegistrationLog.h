// The ordered log of every registration call the bindings make, shared by both registries, so that
// tests can check what was registered, by which unit and in which order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soap {

enum class RegistrationOp : uint8_t {
  RegisterInterface,
  RegisterDefaultSOAPAction,
  RegisterInvokeOptions,
  RegisterMethodInfo,
  RegisterParamInfo,
  RegisterXSClass,
  RegisterXSInfo,
  RegisterExternalPropName,
};
inline constexpr std::size_t kRegistrationOpCount = 8;

std::string_view OperationName(RegistrationOp op);

struct RegistrationRecord {
  RegistrationOp op;
  std::string source;            // the unit that made the call, empty when none was named
  std::string subject;           // the interface's or the type's own name
  std::vector<std::string> args; // the remaining arguments as text, in order

  // One line such as: RegisterXSClass(fieldTO, "urn:x", "fieldTO", "", false, ocDefault)
  std::string text() const;
};

// Calls per operation, indexed by RegistrationOp.
struct RegistrationCounts {
  std::array<std::size_t, kRegistrationOpCount> calls{};

  std::size_t operator[](RegistrationOp op) const { return calls[static_cast<std::size_t>(op)]; }
  std::size_t total() const;
  bool operator==(const RegistrationCounts &) const = default;
};

class TRegistrationLog {
public:
  void add(RegistrationOp op, std::string_view subject, std::vector<std::string> args);

  // Names the unit whose calls follow, until the next call of setSource.
  void setSource(std::string_view source) { source_ = source; }
  const std::string &source() const { return source_; }

  const std::vector<RegistrationRecord> &records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  // Of every source when source is empty.
  RegistrationCounts counts(std::string_view source = {}) const;
  std::vector<std::string> lines(std::string_view source = {}) const;

private:
  std::vector<RegistrationRecord> records_;
  std::string source_;
};

} // namespace soap
