if allof(not anyof(true, false), header :matches ["subject", "to"] ["*a*", "b?"]) { set :lower "v" "${1}"; }
