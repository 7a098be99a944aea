import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { MuteChoice, muteChoice } from './mute-choice';
import { MuteDialogComponent } from './mute-dialog.component';

describe('mute choice', () => {
  it.each<[string, number, string, MuteChoice]>([
    ['an hour without a reason', 60, '   ', { durationMinutes: 60, reason: null }],
    ['permanent sends no duration', 0, ' spam ', { durationMinutes: null, reason: 'spam' }],
    ['a reason is cut at 500 characters', 5, 'x'.repeat(600), { durationMinutes: 5, reason: 'x'.repeat(500) }],
  ])('%s', (_label, minutes, reason, choice) => {
    expect(muteChoice(minutes, reason)).toEqual(choice);
  });
});

@Component({
  imports: [MuteDialogComponent],
  template: `<app-mute-dialog [memberName]="name()" [submitting]="submitting()" (confirm)="choices.push($event)" (cancel)="cancelled = cancelled + 1" />`,
})
class MuteHost {
  readonly name = signal<string | null>('Sam Lee');
  readonly submitting = signal(false);
  readonly choices: MuteChoice[] = [];
  cancelled = 0;
}

describe('app-mute-dialog', () => {
  function render() {
    const fixture = TestBed.createComponent(MuteHost);
    fixture.detectChanges();
    return { fixture, element: fixture.nativeElement as HTMLElement, host: fixture.componentInstance };
  }
  const buttons = (element: HTMLElement) => Array.from(element.querySelectorAll<HTMLButtonElement>('.actions button'));

  it('names the member, starts at 1 hour, and sends the chosen duration with the trimmed reason', () => {
    const { element, host } = render();
    expect(element.querySelector('h2')!.textContent).toBe('Mute Sam Lee');
    const radios = Array.from(element.querySelectorAll<HTMLInputElement>('input[type=radio]'));
    expect(radios.map((radio) => radio.parentElement!.textContent!.trim())).toEqual(['5 minutes', '1 hour', '24 hours', '7 days', 'Permanent']);
    expect(radios.find((radio) => radio.checked)!.value).toBe('60');
    const reason = element.querySelector('textarea')!;
    expect(reason.maxLength).toBe(500);
    radios[4]!.click();
    reason.value = '  flooding  ';
    reason.dispatchEvent(new Event('input'));
    buttons(element)[1]!.click();
    expect(host.choices).toEqual([{ durationMinutes: null, reason: 'flooding' }]);
  });

  it('reads "this member" without a name; while muting both buttons are off and Escape does not close', () => {
    const { fixture, element, host } = render();
    host.name.set(null);
    host.submitting.set(true);
    fixture.detectChanges();
    expect(element.querySelector('h2')!.textContent).toBe('Mute this member');
    expect(buttons(element).map((button) => [button.textContent!.trim(), button.disabled])).toEqual([
      ['Cancel', true],
      ['Muting…', true],
    ]);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(host.cancelled).toBe(0);
    host.submitting.set(false);
    fixture.detectChanges();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    element.querySelector<HTMLElement>('.nw-dialog-backdrop')!.click();
    expect(host.cancelled).toBe(2);
  });
});
