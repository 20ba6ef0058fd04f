// Lowers one of the process's resource limits for the length of a scope.
#pragma once

#include <sys/resource.h>

class Limit {
public:
    using Resource = decltype(RLIMIT_FSIZE);

    Limit(Resource resource, rlim_t value) : resource_(resource) {
        getrlimit(resource_, &before_);
        const rlimit lowered{value, before_.rlim_max};
        setrlimit(resource_, &lowered);
    }
    ~Limit() { setrlimit(resource_, &before_); }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

private:
    Resource resource_;
    rlimit before_{};
};
