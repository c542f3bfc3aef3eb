#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root reads and writes every file whatever its mode: the calling thread
// (the GUI thread, which reads and saves the program's files) gives up the
// capabilities that let it, for as long as the object lives, so that a
// file's mode applies to it as to any user.
class PermissionsApply {
public:
    PermissionsApply()
    {
        if (::geteuid() != 0)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, mSaved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {mSaved[0], mSaved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mbActive = ::syscall(SYS_capset, &header, reduced) == 0;
    }
    ~PermissionsApply()
    {
        if (!mbActive)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, mSaved);
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;

private:
    __user_cap_data_struct mSaved[2] = {};
    bool mbActive = false;
};
