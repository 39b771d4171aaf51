if true { keep
}
