#pragma once

#include <functional>
#include <string>

namespace discoverytest {

// A second network namespace, "pt-disc-<pid>", joined to the current one by a veth pair: here
// `localCidr` on pt-disc-a, there `remoteCidr` on pt-disc-b, each side with its default route
// through the pair, so that a broadcast to 255.255.255.255 crosses to the other side and
// nowhere else. Meant for a test process that already runs in a private network namespace;
// needs root. The destructor deletes the namespace, which removes the pair.
class NamespacePair {
 public:
  NamespacePair(const std::string& localCidr, const std::string& remoteCidr);
  NamespacePair(const NamespacePair&) = delete;
  NamespacePair& operator=(const NamespacePair&) = delete;
  ~NamespacePair();

  // Empty when the pair is up, otherwise what failed.
  const std::string& error() const { return error_; }

  // Runs `start` with the calling thread in the other namespace and comes back; processes
  // started by `start` stay there. False when the namespace could not be entered.
  bool RunInside(const std::function<void()>& start) const;

 private:
  std::string name_;
  std::string error_;
  bool made_ = false;
};

}  // namespace discoverytest
