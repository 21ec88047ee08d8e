# Installs the Debian packages the project needs when they are missing.
# Sourced by ./play and ./check.
quarn_packages="cmake g++ make pkg-config libncurses-dev libgtest-dev libvterm-dev libbenchmark-dev ncurses-base"

# Further packages a caller needs come as arguments.
quarn_install_deps() {
  local missing="" pkg
  for pkg in $quarn_packages "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $pkg"
    fi
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
      echo "apt-get could not install:$missing" >&2
      return 1
    }
  else
    echo "These Debian packages are missing:$missing" >&2
    echo "Install them with: sudo apt-get install$missing" >&2
    return 1
  fi
}
