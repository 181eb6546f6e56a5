# Sourced by the guest scripts: where the cached 32-bit guest lives and how
# its phases report progress.
GUEST_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
GUEST_CACHE=${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/vordhaven-guest
# The image is defined by the files that build it: a change to what they do
# gives a new key and so a new image, while a change to their comments or
# blank lines, or to any other file, keeps the cached one.
guest_image_key() {
  local f
  for f in build-image initramfs-init guest-init; do
    echo "== $f"
    grep -Ev '^[[:space:]]*(#([^!]|$)|$)' "$GUEST_HERE/$f"
  done | sha256sum | cut -c1-16
}
GUEST_KEY=$(guest_image_key)
GUEST_DIR=$GUEST_CACHE/$GUEST_KEY
GUEST_START=${GUEST_START:-$SECONDS}

say() { printf '[guest %4ds] %s\n' "$((SECONDS - GUEST_START))" "$*"; }
die() { say "FAILED: $*" >&2; exit 1; }

guest_ready() { [[ -f $GUEST_DIR/root.img && -f $GUEST_DIR/vmlinuz && -f $GUEST_DIR/initrd.img ]]; }

guest_tools_missing() {
  local t missing=()
  for t in qemu-system-i386 qemu-img qemu-i386-static mmdebstrap mkfs.ext4 unshare cpio; do
    command -v "$t" >/dev/null 2>&1 || missing+=("$t")
  done
  echo "${missing[*]}"
}
