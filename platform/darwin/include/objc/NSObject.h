/*
 * Corvel's own rendering of the root of Apple's Objective-C classes, as far as the OS
 * object declarations need it, written from Apple's documented declarations for
 * compiling Corvel's headers as Objective-C++ on other systems (CI). Not Apple's header.
 */
#ifndef CORVEL_DARWIN_OBJC_NSOBJECT_H
#define CORVEL_DARWIN_OBJC_NSOBJECT_H

@protocol NSObject
- (instancetype)retain;
- (oneway void)release;
- (instancetype)autorelease;
@end

__attribute__((objc_root_class))
@interface NSObject <NSObject>
@end

#endif /* CORVEL_DARWIN_OBJC_NSOBJECT_H */
